// Boost reads its input through type-punned pointers, which is safe only as long as the digest has
// a translation unit of its own.

#include <boost/archive/iterators/base64_from_binary.hpp>
#include <boost/archive/iterators/transform_width.hpp>
#include <boost/endian/conversion.hpp>
#include <boost/uuid/detail/md5.hpp>
#include <fmt/core.h>

#include <array>
#include <utility>

#include "export/package/checksum.h"

namespace brod {
namespace {

using Digest = std::array<unsigned char, sizeof(boost::uuids::detail::md5::digest_type)>;

std::string ToHex(const Digest& digest) {
  std::string text;
  for (const unsigned char byte : digest) text += fmt::format("{:02x}", byte);
  return text;
}

std::string ToBase64(const Digest& digest) {
  namespace iterators = boost::archive::iterators;
  constexpr int kBitsPerCharacter = 6;
  using Encoder = iterators::base64_from_binary<
      iterators::transform_width<const unsigned char*, kBitsPerCharacter, CHAR_BIT>>;
  return std::string(Encoder(digest.data()), Encoder(digest.data() + digest.size())) + "==";
}

}  // namespace

/// Boost loads whole words from wherever its input lies, so it gets that from an aligned buffer.
struct Md5::Context : boost::uuids::detail::md5 {
  static constexpr std::size_t kBufferSize = 4096;

  void Flush() { process_bytes(buffer, std::exchange(buffered, 0)); }

  alignas(std::uint32_t) char buffer[kBufferSize] = {};
  std::size_t buffered = 0;
};

Md5::Md5() : context_(std::make_unique<Context>()) {}

Md5::~Md5() = default;

void Md5::Update(std::string_view bytes) {
  Context& context = *context_;
  while (!bytes.empty()) {
    const std::size_t count =
        bytes.copy(context.buffer + context.buffered, Context::kBufferSize - context.buffered);
    bytes.remove_prefix(count);
    context.buffered += count;
    if (context.buffered == Context::kBufferSize) context.Flush();
  }
}

WideString Md5::Finish(DigestText form) {
  context_->Flush();
  Context::digest_type words;
  context_->get_digest(words);
  *context_ = {};

  // Boost gives the digest as numbers, each with its first byte in the highest place.
  Digest digest;
  for (std::size_t index = 0; index < std::size(words); ++index) {
    boost::endian::store_big_u32(&digest[index * sizeof words[index]], words[index]);
  }
  return FromUtf8(form == DigestText::kHex ? ToHex(digest) : ToBase64(digest));
}

}  // namespace brod
