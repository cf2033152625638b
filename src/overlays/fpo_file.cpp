#include "overlays/fpo_file.h"

#include <algorithm>
#include <climits>

#include "host/links.h"
#include "host/stream_transfer.h"
#include "overlays/inflating_stream.h"
#include "shared/xml_reading.h"

namespace brod {
namespace {

constexpr std::string_view kPlainSignature = "FWS";
constexpr std::string_view kCompressedSignature = "CWS";
constexpr std::uint32_t kVersionAndLengthSize = 5;
constexpr std::uint32_t kFrameRateAndCountSize = 4;
/// The frame's rectangle is a count of bits, and four numbers of that many bits.
constexpr std::uint32_t kRectCountBits = 5;
constexpr std::uint32_t kRectNumbers = 4;

constexpr std::uint32_t kTagLengthBits = 6;
/// All bits of the short length are set when a long one follows.
constexpr std::uint32_t kLongTagLength = (1U << kTagLengthBits) - 1;
constexpr std::uint32_t kEndTag = 0;
constexpr std::uint32_t kDefineBinaryDataTag = 87;
/// A character ID and a reserved word.
constexpr std::uint32_t kBinaryDataPrefixSize = 6;

// A placeholder is a few kilobytes. These keep a hostile one from costing much memory or time.
constexpr std::uint32_t kMaxDescriptorBytes = 4U << 20;
constexpr std::uint32_t kMaxInflatedBytes = 64U << 20;
constexpr int kMaxTags = 65536;

constexpr std::uint32_t kSkipBlockSize = 4096;

/// By reading, as an inflating stream cannot seek.
bool Skip(ITWStream& stream, std::uint32_t count) {
  while (count > 0) {
    const std::uint32_t piece = std::min(count, kSkipBlockSize);
    if (!ReadBytes(stream, piece)) return false;
    count -= piece;
  }
  return true;
}

bool SkipFrameHeader(ITWStream& stream) {
  const std::optional<std::uint32_t> first = ReadInteger<std::uint8_t>(stream);
  if (!first) return false;
  const std::uint32_t bits =
      kRectCountBits + kRectNumbers * (*first >> (CHAR_BIT - kRectCountBits));
  const std::uint32_t furtherBytes = (bits - 1) / CHAR_BIT;
  return Skip(stream, furtherBytes + kFrameRateAndCountSize);
}

struct TagHeader {
  std::uint32_t code;
  std::uint32_t length;
};

/// Nothing where the tags end.
std::optional<TagHeader> ReadTagHeader(ITWStream& stream) {
  const std::optional<std::uint32_t> word = ReadInteger<std::uint16_t>(stream);
  if (!word || *word >> kTagLengthBits == kEndTag) return std::nullopt;
  std::optional<std::uint32_t> length = *word & kLongTagLength;
  if (length == kLongTagLength) length = ReadInteger<std::uint32_t>(stream);
  if (!length) return std::nullopt;
  return TagHeader{*word >> kTagLengthBits, *length};
}

std::optional<FPOOverlayParams> ReadSwfTags(ITWStream& stream) {
  FPOOverlayParams params;
  bool found = false;
  // The lists of all descriptors add up, so they share the allowance.
  std::uint32_t allowance = kMaxDescriptorBytes;

  for (int count = 0; count < kMaxTags; ++count) {
    const std::optional<TagHeader> tag = ReadTagHeader(stream);
    if (!tag) break;
    const bool isBinaryData = tag->code == kDefineBinaryDataTag;
    if (isBinaryData) found = false;
    if (!isBinaryData || tag->length <= kBinaryDataPrefixSize || tag->length > allowance) {
      if (!Skip(stream, tag->length)) break;
      continue;
    }
    const std::optional<std::string> data = ReadBytes(stream, tag->length);
    if (!data) break;
    const auto root = ParseXmlBuffer(std::string_view(*data).substr(kBinaryDataPrefixSize));
    found = root && ParseFpoDescriptor(*root, params);
    if (found) allowance -= tag->length;
  }
  return found ? std::optional(std::move(params)) : std::nullopt;
}

std::optional<FPOOverlayParams> ReadSwfBody(ITWStream& body) {
  return SkipFrameHeader(body) ? ReadSwfTags(body) : std::nullopt;
}

}  // namespace

std::optional<FPOOverlayParams> ReadFpoSwf(ITWStream& stream) {
  const std::optional<std::string> signature = ReadBytes(stream, kPlainSignature.size());
  if (signature != kPlainSignature && signature != kCompressedSignature) return std::nullopt;
  if (!Skip(stream, kVersionAndLengthSize)) return std::nullopt;
  if (signature == kPlainSignature) return ReadSwfBody(stream);

  const std::unique_ptr<ITWStream> inflated = OpenInflatingStream(stream, kMaxInflatedBytes);
  return inflated ? ReadSwfBody(*inflated) : std::nullopt;
}

std::optional<FPOOverlayParams> GetLinkedFpoDescriptor(UIDRef item) {
  const ILinks& links = host::Links();
  if (links.GetState({item}) != LinkState::kAvailable) return std::nullopt;
  const std::unique_ptr<ITWStream> stream = links.OpenRead({item});
  return stream ? ReadFpoSwf(*stream) : std::nullopt;
}

}  // namespace brod
