#include "headless/graphics/png_image_data.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <optional>

#include "headless/workers/work_pool.h"

namespace headless {
namespace {

/// Enough for a worker to spend a few milliseconds on, and for a page to make several bands.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;
/// Deflate looks back this far, so a band is primed with as much of the one before.
constexpr std::size_t kWindowSize = std::size_t{32} * 1024;
constexpr int kWindowBits = 15;
/// libpng's own.
constexpr int kMemoryLevel = 8;
/// A flush ends with an empty stored block, which the bound for finishing leaves out.
constexpr std::size_t kFlushSize = 6;
constexpr std::string_view kImageDataChunk = "IDAT";
constexpr std::string_view kEndChunk = "IEND";

enum FilterType : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };
constexpr int kFilterFlags[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                                PNG_FILTER_PAETH};

/// Bytes that the compiler can filter together, in a loop of a length that it knows.
constexpr std::size_t kLanes = 16;

/// Of the bytes to the left, above and above to the left, the one nearest to the first two less the
/// third.
template <class Number>
Number Paeth(Number left, Number up, Number upLeft) {
  const Number towardLeft = up > upLeft ? up - upLeft : upLeft - up;
  const Number towardUp = left > upLeft ? left - upLeft : upLeft - left;
  const Number sum = left + up - 2 * upLeft;
  const Number towardUpLeft = sum < 0 ? -sum : sum;
  if (towardLeft <= towardUp && towardLeft <= towardUpLeft) return left;
  return towardUp <= towardUpLeft ? up : upLeft;
}

/// Each byte from `at` on less what `predict(row, previous, at)` makes of the bytes before it. The
/// predictions read the unfiltered bytes alone, so sixteen of them can be made at once.
template <class Predict>
void Subtract(const std::uint8_t* __restrict row, const std::uint8_t* __restrict previous,
              std::size_t at, std::size_t size, std::uint8_t* __restrict out, Predict predict) {
  for (; at + kLanes <= size; at += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      out[at + lane] =
          static_cast<std::uint8_t>(row[at + lane] - predict(row, previous, at + lane));
    }
  }
  for (; at < size; ++at) out[at] = static_cast<std::uint8_t>(row[at] - predict(row, previous, at));
}

/// Paeth's filter from `at` on, past the first pixel, written out in full: through `Subtract`, the
/// compiler would not make its predictions together.
void SubtractPaeth(const std::uint8_t* __restrict row, const std::uint8_t* __restrict previous,
                   std::size_t at, std::size_t size, std::size_t step,
                   std::uint8_t* __restrict out) {
  for (; at + kLanes <= size; at += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const std::size_t here = at + lane;
      const auto predicted =
          Paeth<std::int16_t>(row[here - step], previous[here], previous[here - step]);
      out[here] = static_cast<std::uint8_t>(row[here] - predicted);
    }
  }
  for (; at < size; ++at) {
    out[at] = static_cast<std::uint8_t>(
        row[at] - Paeth<int>(row[at - step], previous[at], previous[at - step]));
  }
}

/// `step`: the bytes of a pixel. The pixels left of the first are zeros, as is the row before the
/// first row.
void Apply(FilterType type, const std::uint8_t* row, const std::uint8_t* previous, std::size_t size,
           std::size_t step, std::uint8_t* out) {
  const std::size_t first = std::min(step, size);
  using Bytes = const std::uint8_t*;
  switch (type) {
    case kNone:
      std::copy_n(row, size, out);
      return;
    case kSub:
      std::copy_n(row, first, out);
      Subtract(row, previous, first, size, out,
               [step](Bytes left, Bytes, std::size_t at) { return left[at - step]; });
      return;
    case kUp:
      Subtract(row, previous, 0, size, out, [](Bytes, Bytes up, std::size_t at) { return up[at]; });
      return;
    case kAverage:
      Subtract(row, previous, 0, first, out,
               [](Bytes, Bytes up, std::size_t at) { return up[at] / 2; });
      Subtract(row, previous, first, size, out, [step](Bytes left, Bytes up, std::size_t at) {
        return static_cast<std::uint8_t>((left[at - step] + up[at]) / 2);
      });
      return;
    case kPaeth:
      Subtract(row, previous, 0, first, out,
               [](Bytes, Bytes up, std::size_t at) { return up[at]; });
      SubtractPaeth(row, previous, first, size, step, out);
      return;
  }
}

/// The sum by which libpng tells the filter that suits a row best: each byte read as signed.
std::uint64_t SignedSum(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t sum = 0;
  for (std::size_t at = 0; at < size; ++at) sum += bytes[at] < 128 ? bytes[at] : 256 - bytes[at];
  return sum;
}

std::string BigEndian(std::uint32_t number) {
  std::string bytes(sizeof number, '\0');
  for (std::size_t at = 0; at < sizeof number; ++at) {
    bytes[at] = static_cast<char>(number >> (8 * (sizeof number - 1 - at)));
  }
  return bytes;
}

/// One zlib stream when the band is both the first and the last; else the first has the stream's
/// header, and the others none. All but the last end with a flush, on a whole byte.
std::optional<std::string> DeflateBand(std::span<const std::uint8_t> bytes,
                                       std::span<const std::uint8_t> window, bool first, bool last,
                                       const ImageDataSettings& settings) {
  z_stream stream{};
  if (deflateInit2(&stream, settings.level, Z_DEFLATED, first ? kWindowBits : -kWindowBits,
                   kMemoryLevel, settings.strategy) != Z_OK) {
    return std::nullopt;
  }
  const ScopeExit end([&] { deflateEnd(&stream); });
  if (!window.empty() &&
      deflateSetDictionary(&stream, window.data(), static_cast<uInt>(window.size())) != Z_OK) {
    return std::nullopt;
  }
  std::string deflated(deflateBound(&stream, bytes.size()) + kFlushSize, '\0');
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  for (std::size_t made = 0;;) {
    stream.next_out = reinterpret_cast<Bytef*>(deflated.data() + made);
    stream.avail_out = static_cast<uInt>(deflated.size() - made);
    const int status = deflate(&stream, flush);
    made = deflated.size() - stream.avail_out;
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return std::nullopt;
    if (last ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0) {
      deflated.resize(made);
      return deflated;
    }
    deflated.resize(2 * deflated.size());
  }
}

}  // namespace

std::string PngChunkHeader(std::uint32_t length, std::string_view type) {
  return BigEndian(length).append(type);
}

RowFilter::RowFilter(std::size_t rowSize, std::size_t pixelSize, int filters)
    : pixelSize_(std::max<std::size_t>(pixelSize, 1)),
      filters_(filters),
      previous_(rowSize),
      trial_(rowSize),
      best_(rowSize) {}

void RowFilter::Filter(std::span<const std::uint8_t> row, std::uint8_t* out) {
  const std::size_t size = std::min(row.size(), previous_.size());
  const auto only = std::ranges::find(kFilterFlags, filters_);
  if (only != std::end(kFilterFlags) || filters_ == 0) {
    const auto type = static_cast<FilterType>(filters_ == 0 ? 0 : only - std::begin(kFilterFlags));
    out[0] = type;
    Apply(type, row.data(), previous_.data(), size, pixelSize_, out + 1);
  } else {
    FilterType bestType = kNone;
    const std::uint8_t* best = row.data();
    std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
    if ((filters_ & PNG_FILTER_NONE) != 0) least = SignedSum(row.data(), size);
    for (const FilterType type : {kSub, kUp, kAverage, kPaeth}) {
      if ((filters_ & kFilterFlags[type]) == 0) continue;
      Apply(type, row.data(), previous_.data(), size, pixelSize_, trial_.data());
      if (const std::uint64_t sum = SignedSum(trial_.data(), size); sum < least) {
        least = sum;
        bestType = type;
        std::swap(trial_, best_);
        best = best_.data();
      }
    }
    out[0] = bestType;
    std::copy_n(best, size, out + 1);
  }
  std::copy_n(row.data(), size, previous_.data());
}

/// Some filtered rows, deflated by whichever thread claims them first. What it deflates and what it
/// makes are its own, so that it outlives the image data on a worker that comes to it late.
class PngImageData::Band {
 public:
  Band(std::vector<std::uint8_t> bytes, std::vector<std::uint8_t> window, bool first, bool last,
       const ImageDataSettings& settings)
      : bytes_(std::move(bytes)),
        window_(std::move(window)),
        first_(first),
        last_(last),
        settings_(settings),
        length_(bytes_.size()) {}

  /// True for the one caller that is to deflate it.
  bool Claim() { return !claimed_.exchange(true); }

  /// Deflates it, for the caller that claimed it.
  void Deflate() noexcept {
    std::optional<std::string> deflated;
    try {
      deflated = DeflateBand(bytes_, window_, first_, last_, settings_);
    } catch (const std::bad_alloc&) {
      // The band fails, and with it the file.
    }
    adler_ = static_cast<std::uint32_t>(adler32_z(adler32(0, nullptr, 0), bytes_.data(), length_));
    bytes_ = {};
    window_ = {};
    {
      const std::scoped_lock lock(mutex_);
      deflated_ = std::move(deflated);
      done_ = true;
    }
    finished_.notify_all();
  }

  bool IsDone() {
    const std::scoped_lock lock(mutex_);
    return done_;
  }

  /// Waits until it is deflated, by the caller when nobody has begun.
  void Finish() {
    if (Claim()) {
      Deflate();
      return;
    }
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
  }

  // Once done.
  const std::optional<std::string>& Deflated() const { return deflated_; }
  std::uint32_t Adler() const { return adler_; }
  std::size_t Length() const { return length_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> window_;
  bool first_;
  bool last_;
  ImageDataSettings settings_;
  std::size_t length_;
  std::atomic<bool> claimed_ = false;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::optional<std::string> deflated_;
  std::uint32_t adler_ = 0;
};

PngImageData::PngImageData(ITWStream& stream, std::size_t rowSize, std::size_t pixelSize,
                           std::uint32_t rows, const ImageDataSettings& settings,
                           std::uint32_t firstChunkSize, WorkPool* helpers)
    : stream_(stream),
      rowSize_(rowSize),
      rowsLeft_(rows),
      bandRows_(static_cast<std::uint32_t>(
          std::clamp<std::size_t>(kBandBytes / (rowSize + 1), 1, rows == 0 ? 1 : rows))),
      settings_(settings),
      helpers_(helpers),
      filter_(rowSize, pixelSize, settings.filters),
      adler_(static_cast<std::uint32_t>(adler32(0, nullptr, 0))),
      chunkSize_(firstChunkSize != 0 ? firstChunkSize : kPngChunkSize) {}

PngImageData::~PngImageData() {
  // A worker that has yet to start on a band of a file given up finds it taken.
  for (const std::shared_ptr<Band>& band : bands_) band->Claim();
}

bool PngImageData::AddRow(std::span<const std::uint8_t> row) {
  if (failed_ || rowsLeft_ == 0 || row.size() != rowSize_) {
    failed_ = true;
    return false;
  }
  const std::size_t at = rows_.size();
  if (at == 0) rows_.reserve(std::size_t{std::min(bandRows_, rowsLeft_)} * (rowSize_ + 1));
  rows_.resize(at + 1 + rowSize_);
  filter_.Filter(row, rows_.data() + at);
  --rowsLeft_;
  if (rowsLeft_ == 0 || rows_.size() == std::size_t{bandRows_} * (rowSize_ + 1)) EndBand();
  return !failed_;
}

void PngImageData::EndBand() {
  const bool last = rowsLeft_ == 0;
  std::vector<std::uint8_t> window;
  if (!last) {
    window.assign(rows_.end() - static_cast<std::ptrdiff_t>(std::min(kWindowSize, rows_.size())),
                  rows_.end());
  }
  const auto band =
      std::make_shared<Band>(std::exchange(rows_, {}), std::exchange(window_, std::move(window)),
                             std::exchange(firstBand_, false), last, settings_);
  bands_.push_back(band);
  // The last band is deflated here, beside the workers that still deflate the ones before it.
  const bool handed = !last && helpers_ && helpers_->TrySubmitIdle([band] {
    if (band->Claim()) band->Deflate();
  });
  if (!handed && band->Claim()) band->Deflate();
  WriteDone(false);
}

void PngImageData::WriteDone(bool wait) {
  while (!bands_.empty()) {
    Band& band = *bands_.front();
    if (wait) {
      band.Finish();
    } else if (!band.IsDone()) {
      return;
    }
    if (!band.Deflated()) failed_ = true;
    if (!failed_) {
      WriteStream(*band.Deflated());
      adler_ = static_cast<std::uint32_t>(
          adler32_combine(adler_, band.Adler(), static_cast<z_off_t>(band.Length())));
    }
    bands_.pop_front();
    ++bandsWritten_;
  }
}

void PngImageData::WriteStream(std::string_view bytes) {
  while (!bytes.empty() && !failed_) {
    const std::size_t taken = std::min(bytes.size(), chunkSize_ - chunk_.size());
    if (chunk_.empty() && taken == chunkSize_) {
      WriteChunk(kImageDataChunk, bytes.substr(0, taken));
    } else {
      chunk_.append(bytes.substr(0, taken));
      if (chunk_.size() < chunkSize_) return;
      WriteChunk(kImageDataChunk, chunk_);
      chunk_.clear();
    }
    bytes.remove_prefix(taken);
    chunkSize_ = kPngChunkSize;
  }
}

void PngImageData::WriteChunk(std::string_view type, std::string_view data) {
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
  // Without bytes zlib would give the value that a check starts from.
  if (!data.empty()) crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
  failed_ = failed_ ||
            !stream_.Write(PngChunkHeader(static_cast<std::uint32_t>(data.size()), type)) ||
            (!data.empty() && !stream_.Write(data)) ||
            !stream_.Write(BigEndian(static_cast<std::uint32_t>(crc)));
}

bool PngImageData::Finish() {
  failed_ = failed_ || rowsLeft_ != 0;
  WriteDone(true);
  // A single band was a whole zlib stream, which ends with its own check.
  if (bandsWritten_ > 1) WriteStream(BigEndian(adler_));
  if (!chunk_.empty()) WriteChunk(kImageDataChunk, std::exchange(chunk_, {}));
  WriteChunk(kEndChunk, {});
  return !failed_ && bandsWritten_ > 0;
}

}  // namespace headless
