/*
 * Turns an MD5 digest into hexadecimal or base64 text.
 */
#include <boost/archive/iterators/base64_from_binary.hpp>
#include <boost/archive/iterators/transform_width.hpp>
#include <fmt/core.h>

#include "export/package/checksum.h"

namespace brod {
namespace {

std::string ToHex(const Md5Digest& digest) {
  std::string text;
  // Two digits keep the leading zero: 10 gives "0a", and 16 bytes give 32 digits.
  for (const unsigned char byte : digest) text += fmt::format("{:02x}", byte);
  return text;
}

std::string ToBase64(const Md5Digest& digest) {
  namespace iterators = boost::archive::iterators;
  constexpr int kBitsPerCharacter = 6;
  using Encoder = iterators::base64_from_binary<
      iterators::transform_width<const unsigned char*, kBitsPerCharacter, CHAR_BIT>>;
  // The 128 bits make 21 groups of six with two bits over, so 22 characters; the fixed "==" fills
  // them up to 24.
  return std::string(Encoder(digest.data()), Encoder(digest.data() + digest.size())) + "==";
}

}  // namespace

WideString FormatDigest(const Md5Digest& digest, DigestText form) {
  return FromUtf8(form == DigestText::kHex ? ToHex(digest) : ToBase64(digest));
}

}  // namespace brod
