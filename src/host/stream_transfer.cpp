/*
 * Turns numbers, strings, file references and times into bytes and back. Integers rest on one pair
 * of little-endian functions, and the other types are built from integers and raw bytes, so the
 * reader and the writer of a type must use the same widths in the same order. A reader passes on
 * the first empty answer, and what it has consumed by then is not put back.
 */
#include "host/stream_transfer.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

constexpr int kByteBits = 8;
/// Stands for a time that is not valid.
constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();

}  // namespace

std::optional<std::string> ReadBytes(ITWStream& stream, std::uint64_t count) {
  std::string bytes;
  // A block is added only after the one before has arrived in full: 600 KiB take steps of 256, 256
  // and 88 KiB. A count of 0 answers an empty string without touching the stream.
  while (bytes.size() < count) {
    const std::size_t start = bytes.size();
    const std::size_t step = std::min<std::uint64_t>(count - start, kStreamBlockSize);
    bytes.resize(start + step);
    if (stream.Read({bytes.data() + start, step}) != step) return std::nullopt;
  }
  return bytes;
}

void WriteLittleEndian(ITWStream& stream, std::uint64_t value, std::size_t width) {
  std::string bytes;
  // The lowest byte goes first: 0x1234 in two bytes becomes 34 12.
  for (; bytes.size() < width; value >>= kByteBits) bytes += static_cast<char>(value);
  stream.Write(bytes);
}

std::optional<std::uint64_t> ReadLittleEndian(ITWStream& stream, std::size_t width) {
  const auto bytes = ReadBytes(stream, width);
  if (!bytes) return std::nullopt;
  std::uint64_t value = 0;
  // Starts at the last byte, which is the highest. Without the cast a negative `char` would set
  // all the bits above its own.
  for (auto byte = bytes->rbegin(); byte != bytes->rend(); ++byte) {
    value = value << kByteBits | static_cast<unsigned char>(*byte);
  }
  return value;
}

void WriteBoolean(ITWStream& stream, bool value) { WriteInteger<std::uint16_t>(stream, value); }

std::optional<bool> ReadBoolean(ITWStream& stream) {
  const auto value = ReadInteger<std::uint16_t>(stream);
  return value ? std::optional(*value != 0) : std::nullopt;
}

void WriteReal(ITWStream& stream, double value) {
  WriteInteger(stream, std::bit_cast<std::uint64_t>(value));
}

std::optional<double> ReadReal(ITWStream& stream) {
  const auto bits = ReadInteger<std::uint64_t>(stream);
  return bits ? std::optional(std::bit_cast<double>(*bits)) : std::nullopt;
}

void WriteString(ITWStream& stream, WideView text) {
  // The length counts 16-bit units, not characters, so a surrogate pair counts as two.
  WriteInteger(stream, static_cast<std::uint32_t>(text.size()));
  for (const char16_t unit : text) WriteInteger(stream, unit);
}

std::optional<WideString> ReadString(ITWStream& stream) {
  const auto length = ReadInteger<std::uint32_t>(stream);
  if (!length) return std::nullopt;
  WideString text;
  while (text.size() < *length) {
    const auto unit = ReadInteger<char16_t>(stream);
    if (!unit) return std::nullopt;
    text += *unit;
  }
  return text;
}

void WriteFileReference(ITWStream& stream, const LXFile& file) {
  WriteInteger(stream, static_cast<std::uint32_t>(file.Native().size()));
  stream.Write(file.Native());
}

std::optional<LXFile> ReadFileReference(ITWStream& stream) {
  const auto length = ReadInteger<std::uint32_t>(stream);
  const auto path = length ? ReadBytes(stream, *length) : std::nullopt;
  return path ? std::optional(LXFile::FromNative(*path)) : std::nullopt;
}

void WriteTime(ITWStream& stream, LXTime time) {
  const auto point = time.GetPoint();
  WriteInteger<std::int64_t>(stream, point ? point->time_since_epoch().count() : kNoTime);
}

std::optional<LXTime> ReadTime(ITWStream& stream) {
  const auto count = ReadInteger<std::int64_t>(stream);
  if (!count) return std::nullopt;
  // The count that `kNoTime` takes up can never come back as a valid time.
  return *count == kNoTime ? LXTime() : LXTime(LXTime::Point(LXTime::Point::duration(*count)));
}
