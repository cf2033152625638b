/*
 * Assembles SWF files from the inside out. SwfTag frames the data of one tag, SwfFile puts the
 * frame fields before the joined tags and the end tag behind them, and the file header comes last
 * because it needs the size of the body. Deflate packs the body of the compressed form and also
 * serves the PNG profile chunks.
 */
#include "support/placeholders.h"

#include <zlib.h>

#include <stdexcept>

namespace test {
namespace {

using namespace std::string_literals;

constexpr char kSwfVersion = 10;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kLongTagLength = 63;
constexpr std::uint16_t kEndTag = 0;
constexpr std::uint16_t kShowFrameTag = 1;
constexpr std::uint16_t kBackgroundColorTag = 9;
constexpr std::uint16_t kDefineBinaryDataTag = 87;

std::string LittleEndian(std::size_t number, std::size_t size) {
  std::string bytes;
  for (; bytes.size() < size; number >>= 8) bytes += static_cast<char>(number & 0xFF);
  return bytes;
}

}  // namespace

std::string Deflate(std::string_view bytes) {
  // An upper bound for the buffer; compress then sets the size to what it wrote, and the string is
  // cut to that.
  uLongf size = compressBound(bytes.size());
  std::string deflated(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(deflated.data()), &size,
               reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != Z_OK) {
    throw std::runtime_error("cannot compress the bytes");
  }
  deflated.resize(size);
  return deflated;
}

std::string Placeholder(std::string_view descriptor, SwfForm form) {
  return SwfFile(SwfTag(kBackgroundColorTag, "\xCC\xCC\xCC") + SwfBinaryDataTag(descriptor) +
                     SwfTag(kShowFrameTag, ""),
                 form);
}

std::string SwfTag(std::uint16_t code, std::string_view data) {
  // The code sits above the low six bits, which hold the length. The value 63 there announces a
  // four-byte length, so data of exactly 63 bytes needs the long form too. Code 9 with 3 bytes
  // gives 0x0243, stored as 43 02.
  std::string tag = LittleEndian(code << 6 | std::min(data.size(), kLongTagLength), 2);
  if (data.size() >= kLongTagLength) tag += LittleEndian(data.size(), 4);
  return tag.append(data);
}

std::string SwfBinaryDataTag(std::string_view data) {
  const std::string characterAndReserved = LittleEndian(1, 2) + LittleEndian(0, 4);
  return SwfTag(kDefineBinaryDataTag, characterAndReserved + std::string(data));
}

std::string SwfFile(std::string_view tags, SwfForm form) {
  // The s suffix keeps the null bytes, at the first of which a plain literal would end.
  const std::string frameOf550By400 = "\x78\x00\x05\x5F\x00\x00\x0F\xA0\x00"s;
  const std::string rateAndCount = "\x00\x18\x01\x00"s;
  const std::string body = frameOf550By400 + rateAndCount + std::string(tags) + SwfTag(kEndTag, "");
  // The length is that of the uncompressed file in both forms, including the eight header bytes,
  // which stay uncompressed.
  const std::string header = kSwfVersion + LittleEndian(kHeaderSize + body.size(), 4);
  return form == SwfForm::kPlain ? "FWS" + header + body : "CWS" + header + Deflate(body);
}

}  // namespace test
