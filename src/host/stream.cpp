/*
 * Moves the rest of a stream, in blocks, into another stream or a string. Both transfers share one
 * loop, which ends at an empty read and then asks whether that was the end or a failure. The
 * stream over memory keeps its position within its bytes.
 */
#include "host/stream.h"

#include <memory>

namespace {

/// Hands the rest of `stream` to `take` block by block, until that answers false.
template <class Take>
bool ForEachBlock(ITWStream& stream, Take take) {
  const auto block = std::make_unique_for_overwrite<char[]>(kStreamBlockSize);
  while (const std::size_t count = stream.Read({block.get(), kStreamBlockSize})) {
    if (!take(std::string_view(block.get(), count))) return false;
  }
  return !stream.Failed();
}

}  // namespace

bool CopyStream(ITWStream& from, ITWStream& to) {
  return ForEachBlock(from, [&](std::string_view block) { return to.Write(block); });
}

std::optional<std::string> ReadRest(ITWStream& stream, std::size_t limit) {
  std::string bytes;
  // Room made once spares copying what was read each time that the text grows.
  const std::optional<std::uint64_t> size = stream.Size();
  // The first comparison keeps the unsigned subtraction from wrapping, and a rest over the limit
  // reserves nothing.
  if (size && *size > stream.Position() && *size - stream.Position() <= limit) {
    bytes.reserve(*size - stream.Position());
  }
  // The check follows the append: with a limit of 10, ten bytes pass and eleven give nothing.
  const bool complete = ForEachBlock(
      stream, [&](std::string_view block) { return bytes.append(block).size() <= limit; });
  return complete ? std::optional(std::move(bytes)) : std::nullopt;
}

std::size_t MemoryStream::Read(std::span<char> buffer) {
  failed_ |= writing_;
  if (failed_) return 0;
  const std::size_t count = bytes_.copy(buffer.data(), buffer.size(), position_);
  position_ += count;
  return count;
}

bool MemoryStream::Write(std::string_view bytes) {
  failed_ |= !writing_;
  if (failed_) return false;
  // Overwrites what lies at the position and grows past the end: "XYZ" at 3 in "abcde" gives
  // "abcXYZ".
  bytes_.replace(position_, bytes.size(), bytes);
  position_ += bytes.size();
  return true;
}

bool MemoryStream::Seek(std::uint64_t position) {
  if (position > bytes_.size()) return false;
  position_ = position;
  return true;
}
