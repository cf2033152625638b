#include "headless/package/deflater.h"

#include <array>
#include <cstdint>
#include <new>

namespace headless {
namespace {

constexpr int kRawWindowBits = -MAX_WBITS;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

/// Compressed bytes take all values about equally often, so that two of them seldom match.
bool LooksCompressed(std::string_view piece) {
  constexpr std::size_t kByteValues = 256;
  constexpr std::size_t kSampleStride = 7;
  // Relative to pure noise. JPEG and PNG photographs stay below it; text is at ten or more.
  constexpr double kMostMatches = 1.5;

  std::array<std::uint32_t, kByteValues> seen{};
  std::uint64_t samples = 0;
  std::uint64_t pairs = 0;
  std::uint64_t matchingPairs = 0;
  for (std::size_t index = 0; index < piece.size(); index += kSampleStride) {
    pairs += samples++;
    matchingPairs += seen[static_cast<unsigned char>(piece[index])]++;
  }
  return static_cast<double>(matchingPairs * kByteValues) <
         static_cast<double>(pairs) * kMostMatches;
}

}  // namespace

Deflater::Deflater(Sink sink) : sink_(std::move(sink)) {
  const int status =
      deflateInit2(&stream_, level_, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
  if (status != Z_OK) throw std::bad_alloc();
}

Deflater::~Deflater() { deflateEnd(&stream_); }

bool Deflater::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, kPieceSize);
    bytes.remove_prefix(piece.size());
    if (!SetLevel(LooksCompressed(piece) ? Z_NO_COMPRESSION : Z_DEFAULT_COMPRESSION)) return false;
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream_.avail_in = static_cast<uInt>(piece.size());
    if (!Drain([this] { return deflate(&stream_, Z_NO_FLUSH); })) return false;
  }
  return true;
}

bool Deflater::Finish() {
  return Drain([this] { return deflate(&stream_, Z_FINISH); });
}

bool Deflater::SetLevel(int level) {
  if (level == level_) return true;
  level_ = level;
  return Drain([this] { return deflateParams(&stream_, level_, Z_DEFAULT_STRATEGY); });
}

bool Deflater::Drain(const std::function<int()>& step) {
  std::array<char, kPieceSize> output;
  do {
    stream_.next_out = reinterpret_cast<Bytef*>(output.data());
    stream_.avail_out = output.size();
    if (step() == Z_STREAM_ERROR) return false;
    if (!sink_({output.data(), output.size() - stream_.avail_out})) return false;
  } while (stream_.avail_out == 0);
  return true;
}

}  // namespace headless
