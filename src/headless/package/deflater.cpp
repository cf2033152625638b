/*
 * Input is cut into pieces, and before a piece is deflated its level may be chosen anew: normal,
 * or none for data that would hardly shrink. Each call into zlib that can produce output runs
 * through one loop, which hands the output to the sink.
 */
#include "headless/package/deflater.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "host/picture_signatures.h"

namespace headless {
namespace {

constexpr int kRawWindowBits = -MAX_WBITS;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;
constexpr std::size_t kLongestStride = 32 * kPieceSize;

/// Deflate takes a tenth or two off many a PNG or JPEG file, but at its slowest pace.
bool StartsPicture(std::string_view bytes) {
  return picture_signature::IsPng(bytes) || picture_signature::IsJpeg(bytes);
}

/// Tries a quick deflate on a sample from the middle, away from any header.
bool LooksCompressed(std::string_view piece) {
  // To count as worth deflating, the sample must fit in 4096 * 9 / 10 = 3686 bytes.
  constexpr std::size_t kSampleSize = 4096;
  constexpr std::size_t kWorthwhileSize = kSampleSize * 9 / 10;
  // From 8192 bytes up, the half after the middle holds a whole sample. Shorter pieces are
  // deflated untested.
  if (piece.size() < 2 * kSampleSize) return false;

  const auto* sample = reinterpret_cast<const Bytef*>(&piece[piece.size() / 2]);
  std::array<Bytef, kWorthwhileSize> output;
  uLongf room = output.size();
  return compress2(output.data(), &room, sample, kSampleSize, Z_BEST_SPEED) == Z_BUF_ERROR;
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
    if (stream_.total_in >= nextTrial_ && !SetLevel(ChooseLevel(piece))) return false;
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream_.avail_in = static_cast<uInt>(piece.size());
    if (!Drain([this] { return deflate(&stream_, Z_NO_FLUSH); })) return false;
  }
  return true;
}

bool Deflater::Finish() {
  return Drain([this] { return deflate(&stream_, Z_FINISH); });
}

int Deflater::ChooseLevel(std::string_view piece) {
  if (stream_.total_in == 0 && StartsPicture(piece)) {
    // The count of input never gets this far, so the first verdict holds to the end.
    nextTrial_ = std::numeric_limits<std::size_t>::max();
    return Z_NO_COMPRESSION;
  }
  if (!LooksCompressed(piece)) {
    // `nextTrial_` stays behind the input, so every piece is tried until one looks compressed, and
    // a new run starts from the shortest stride.
    stride_ = 0;
    return Z_DEFAULT_COMPRESSION;
  }
  // A trial costs more than passing a piece through, so trials thin out over a long run.
  nextTrial_ = stream_.total_in + stride_;
  // With full pieces that all look compressed, trials fall at 0, 64K, 128K, 256K, 512K, 1M, 2M and
  // 4M, and then every 2M.
  stride_ = std::clamp(2 * stride_, kPieceSize, kLongestStride);
  return Z_NO_COMPRESSION;
}

bool Deflater::SetLevel(int level) {
  if (level == level_) return true;
  level_ = level;
  // Changing the level first flushes what was taken in at the old one, so this step needs draining
  // too.
  return Drain([this] { return deflateParams(&stream_, level_, Z_DEFAULT_STRATEGY); });
}

bool Deflater::Drain(const std::function<int()>& step) {
  std::array<char, kPieceSize> output;
  do {
    stream_.next_out = reinterpret_cast<Bytef*>(output.data());
    stream_.avail_out = output.size();
    // Z_BUF_ERROR is no failure: after output that filled the room exactly, the next step may have
    // nothing left to do.
    if (step() == Z_STREAM_ERROR) return false;
    if (!sink_({output.data(), output.size() - stream_.avail_out})) return false;
  } while (stream_.avail_out == 0);
  return true;
}

}  // namespace headless
