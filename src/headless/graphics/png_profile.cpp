/*
 * Gets a PNG's colour description out of chunks that libpng hands over unparsed. `KeepColorChunks`
 * sets up the reader; once the header is read, the other two functions look their chunk up through
 * `info` and parse its bytes themselves. Absent and malformed data both come back as nothing.
 */
#include "headless/graphics/png_profile.h"

#include <zlib.h>

#include <array>
#include <string_view>

#include "host/scope.h"

namespace headless {
namespace {

// libpng takes each name as five bytes with its closing zero, which `FirstKeptChunk` needs as well
// to compare.
constexpr png_byte kProfileChunk[] = "iCCP";
constexpr png_byte kCodePointChunk[] = "cICP";
constexpr std::size_t kCodePointSize = 4;
/// That of the default press profiles is a few megabytes.
constexpr std::size_t kMaxProfileSize = std::size_t{16} << 20;
/// A name of 1 to 79 Latin-1 letters ends at the first zero byte.
constexpr std::size_t kLongestName = 79;
constexpr char kDeflated = 0;
constexpr std::size_t kInflatingStep = 16 << 10;

std::optional<std::string> Inflate(std::string_view deflated) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  const ScopeExit end([&] { inflateEnd(&stream); });
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::string inflated;
  std::array<char, kInflatingStep> room;
  // Only the stream's own end leaves the loop with a result, so an empty stream fails and bytes
  // after the end are ignored.
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = reinterpret_cast<Bytef*>(room.data());
    stream.avail_out = static_cast<uInt>(room.size());
    status = inflate(&stream, Z_NO_FLUSH);
    // A stream that stops short gives Z_BUF_ERROR once it has no more to give.
    if (status != Z_OK && status != Z_STREAM_END) return std::nullopt;
    inflated.append(room.data(), room.size() - stream.avail_out);
    // Tested after each step of 16 KiB, so a small stream that inflates enormously is given up at
    // most one step past the limit.
    if (inflated.size() > kMaxProfileSize) return std::nullopt;
  }
  return inflated;
}

/// Only the first chunk of a type counts, as for every chunk that may appear once.
std::optional<std::string_view> FirstKeptChunk(png_structp png, png_infop info,
                                               const png_byte* type) {
  png_unknown_chunkp chunks = nullptr;
  const int count = png_get_unknown_chunks(png, info, &chunks);
  for (int index = 0; index < count; ++index) {
    const png_unknown_chunk& chunk = chunks[index];
    if (std::string_view(reinterpret_cast<const char*>(chunk.name)) ==
        reinterpret_cast<const char*>(type)) {
      // The view points into memory that libpng holds for `info` and must not outlive it.
      return std::string_view(reinterpret_cast<const char*>(chunk.data), chunk.size);
    }
  }
  return std::nullopt;
}

}  // namespace

void KeepColorChunks(png_structp png) {
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, kProfileChunk, 1);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, kCodePointChunk, 1);
}

std::optional<std::string> ProfileOfPng(png_structp png, png_infop info) {
  const auto data = FirstKeptChunk(png, info, kProfileChunk);
  if (!data) return std::nullopt;
  const std::size_t nameEnd = data->find('\0');
  // Without a zero byte `nameEnd` is `npos`, which the length test catches before `nameEnd + 1`
  // can wrap. For the name "sRGB" the zero is at 4, the method at 5 and the stream starts at 6.
  if (nameEnd == 0 || nameEnd > kLongestName || nameEnd + 1 >= data->size() ||
      (*data)[nameEnd + 1] != kDeflated) {
    return std::nullopt;
  }
  return Inflate(data->substr(nameEnd + 2));
}

std::optional<CodePoints> CodePointsOfPng(png_structp png, png_infop info) {
  const auto data = FirstKeptChunk(png, info, kCodePointChunk);
  if (!data || data->size() != kCodePointSize) return std::nullopt;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>((*data)[at]); };
  return CodePoints{byte(0), byte(1), byte(2), byte(3)};
}

}  // namespace headless
