#pragma once

// The image data of a PNG file: its rows filtered, deflated into one zlib stream a band at a time,
// and cut into chunks.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/scope.h"
#include "host/stream.h"

namespace headless {

class WorkPool;

/// What every chunk of image data but the last holds.
inline constexpr std::size_t kPngChunkSize = std::size_t{64} * 1024;

/// A chunk's length and type, as the file has them before its data.
std::string PngChunkHeader(std::uint32_t length, std::string_view type);

/// How the rows are filtered and deflated. `filters` holds libpng's flags, `PNG_FILTER_NONE` to
/// `PNG_FILTER_PAETH`: with one of them every row takes it; with several, each row takes the one
/// whose bytes, read as signed, add up to the least, the first of them on a tie. `level` and
/// `strategy` are zlib's.
struct ImageDataSettings {
  int filters;
  int level;
  int strategy;
};

/// Filters rows one after another, as PNG's filters see them: each against the row before, and the
/// first against a row of zeros.
class RowFilter {
 public:
  /// `pixelSize`: the bytes of a pixel, which the filters that look left step back by.
  RowFilter(std::size_t rowSize, std::size_t pixelSize, int filters);

  /// Writes the filter's byte and then the filtered row, `rowSize` bytes, to `out`.
  void Filter(std::span<const std::uint8_t> row, std::uint8_t* out);

 private:
  std::size_t pixelSize_;
  int filters_;
  std::vector<std::uint8_t> previous_;
  std::vector<std::uint8_t> trial_;
  std::vector<std::uint8_t> best_;
};

/// Writes a PNG file's image data chunks, and then its end chunk, from rows given one at a time.
///
/// The filtered rows go into bands of about a mebibyte; which rows make a band depends on the size
/// of a row alone. Each band is deflated on its own, primed with the 32 KiB before it and ended
/// with a flush, so that the bands join into one zlib stream. A band goes to a worker of `helpers`
/// that has nothing else to do, or is deflated on the caller's thread; the caller takes back any
/// band that no worker has begun. So the file is the same whoever deflates it, and a worker that
/// starts late finds nothing left to do.
///
/// The first chunk holds `firstChunkSize` bytes when that is not zero, which the caller makes sure
/// the stream is not shorter than; every other chunk but the last holds `kPngChunkSize`.
class PngImageData : Pinned {
 public:
  PngImageData(ITWStream& stream, std::size_t rowSize, std::size_t pixelSize, std::uint32_t rows,
               const ImageDataSettings& settings, std::uint32_t firstChunkSize, WorkPool* helpers);
  ~PngImageData();

  /// Takes the next row, `rowSize` bytes. False once anything has failed.
  bool AddRow(std::span<const std::uint8_t> row);
  /// After the last row, writes the rest and the end chunk. False when anything failed.
  [[nodiscard]] bool Finish();

 private:
  class Band;

  /// Hands the band of the rows so far on to be deflated.
  void EndBand();
  /// Writes the deflated bands at the front that are done; with `wait`, all of them.
  void WriteDone(bool wait);
  /// Into chunks, as many as are whole.
  void WriteStream(std::string_view bytes);
  void WriteChunk(std::string_view type, std::string_view data);

  ITWStream& stream_;
  std::size_t rowSize_;
  std::uint32_t rowsLeft_;
  std::uint32_t bandRows_;
  ImageDataSettings settings_;
  WorkPool* helpers_;
  RowFilter filter_;
  std::vector<std::uint8_t> rows_;
  /// The filtered bytes that the next band is primed with.
  std::vector<std::uint8_t> window_;
  bool firstBand_ = true;
  std::deque<std::shared_ptr<Band>> bands_;
  std::uint32_t bandsWritten_ = 0;
  /// The Adler-32 of the filtered bytes deflated so far, for the stream's end.
  std::uint32_t adler_;
  std::string chunk_;
  std::size_t chunkSize_;
  bool failed_ = false;
};

}  // namespace headless
