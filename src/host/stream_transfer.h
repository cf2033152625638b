#pragma once

// The stream forms of numbers and of the host's value types. Numbers are little-endian. A failed
// write shows in the stream's state; a read answers nothing when the data ends too soon.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

#include "host/stream.h"

/// Exactly `count` bytes. Memory grows with what arrives, never with what `count` claims.
std::optional<std::string> ReadBytes(ITWStream& stream, std::uint64_t count);

void WriteLittleEndian(ITWStream& stream, std::uint64_t value, std::size_t width);
std::optional<std::uint64_t> ReadLittleEndian(ITWStream& stream, std::size_t width);

template <std::integral Integer>
void WriteInteger(ITWStream& stream, Integer value) {
  WriteLittleEndian(stream, static_cast<std::uint64_t>(value), sizeof value);
}

template <std::integral Integer>
std::optional<Integer> ReadInteger(ITWStream& stream) {
  const auto value = ReadLittleEndian(stream, sizeof(Integer));
  return value ? std::optional(static_cast<Integer>(*value)) : std::nullopt;
}

/// 16 bits wide.
void WriteBoolean(ITWStream& stream, bool value);
std::optional<bool> ReadBoolean(ITWStream& stream);

void WriteReal(ITWStream& stream, double value);
std::optional<double> ReadReal(ITWStream& stream);

void WriteString(ITWStream& stream, WideView text);
std::optional<WideString> ReadString(ITWStream& stream);

void WriteFileReference(ITWStream& stream, const LXFile& file);
std::optional<LXFile> ReadFileReference(ITWStream& stream);

void WriteTime(ITWStream& stream, LXTime time);
std::optional<LXTime> ReadTime(ITWStream& stream);
