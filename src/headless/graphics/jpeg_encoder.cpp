/*
 * Encodes rows of pixels as a JPEG file with libjpeg and passes the bytes to a stream in blocks.
 * EncodeJpeg chooses where the rows come from and which Huffman tables to use, then creates the
 * compressor and writes the start, the rows and the end, in that order. BeginJpeg holds the
 * settings and also serves JpegFileStart, so both work from the same ones. A failed write or a row
 * of the wrong size leaves through JpegErrors and ends the encoding early.
 */
#include <algorithm>
#include <array>
#include <limits>

#include "headless/graphics/codec_errors.h"
#include "headless/graphics/color_profile.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/jpeg_writing.h"
#include "headless/graphics/photographic_fraction.h"
#include "headless/graphics/raster_image.h"
#include "headless/graphics/raster_source.h"

namespace headless {
namespace {

struct QualityLevel {
  /// On libjpeg's scale.
  int quality;
  /// Colour is kept for every pixel, not for every four.
  bool fullColor = false;
};

constexpr QualityLevel kQualityLevels[] = {{20}, {35}, {45},       {55},      {65},
                                           {72}, {80}, {88, true}, {95, true}};

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
constexpr UINT8 kDotsPerInchUnit = 1;

/// Hands libjpeg's output to a stream.
class StreamDestination : public jpeg_destination_mgr {
 public:
  explicit StreamDestination(ITWStream& stream) : jpeg_destination_mgr{}, stream_(stream) {
    init_destination = [](j_compress_ptr jpeg) { Of(jpeg).Rewind(); };
    empty_output_buffer = [](j_compress_ptr jpeg) -> boolean {
      // libjpeg calls this with the buffer full and free_in_buffer not to be relied on, so the
      // whole buffer goes out.
      Of(jpeg).Flush(jpeg, kBufferSize);
      return TRUE;
    };
    term_destination = [](j_compress_ptr jpeg) {
      // The last block may be partly filled: with 65,000 of the 65,536 bytes still free, only 536
      // go out.
      Of(jpeg).Flush(jpeg, kBufferSize - jpeg->dest->free_in_buffer);
    };
  }

 private:
  static StreamDestination& Of(j_compress_ptr jpeg) {
    return *static_cast<StreamDestination*>(jpeg->dest);
  }
  void Rewind() {
    next_output_byte = reinterpret_cast<JOCTET*>(buffer_.data());
    free_in_buffer = buffer_.size();
  }
  void Flush(j_compress_ptr jpeg, std::size_t size) {
    if (!stream_.Write({buffer_.data(), size})) JpegErrors::Leave(jpeg->err);
    Rewind();
  }

  ITWStream& stream_;
  std::array<char, kBufferSize> buffer_;
};

/// `drawn`: the rows come as drawn, four bytes a pixel, which changes nothing in the file.
void Describe(jpeg_compress_struct& jpeg, const ImageAttributes& image, std::uint32_t quality,
              bool drawn) {
  jpeg.image_width = image.width;
  jpeg.image_height = image.height;
  jpeg.input_components = drawn ? 4 : static_cast<int>(image.components);
  jpeg.in_color_space = image.colorMode == ColorMode::kGray ? JCS_GRAYSCALE : JCS_RGB;
  if (drawn) jpeg.in_color_space = JCS_EXT_BGRX;
  // Picks the file's colour space from in_color_space and resets quality, sampling, density and
  // table choice, so the input is described before it and those are set after it.
  jpeg_set_defaults(&jpeg);

  // A position past the end takes the last level: 12 becomes 8, which is quality 95 with full
  // colour.
  const QualityLevel level =
      kQualityLevels[std::min<std::size_t>(quality, std::size(kQualityLevels) - 1)];
  jpeg_set_quality(&jpeg, level.quality, TRUE);
  // Luma has factors of 2 by 2 by default, against 1 by 1 for the colours; at 1 all three are
  // sampled alike. Grey, with its one component, is unaffected.
  if (level.fullColor) jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;

  // Rounds to the nearest whole, so one and a half units give 2. Outside 1 to 65,535 the default
  // stays, which states no unit.
  const std::int64_t density = (image.resolution + kResolutionUnit / 2) / kResolutionUnit;
  if (density >= 1 && density <= std::numeric_limits<UINT16>::max()) {
    jpeg.density_unit = kDotsPerInchUnit;
    jpeg.X_density = jpeg.Y_density = static_cast<UINT16>(density);
  }
}

/// Huffman tables made for the image take a tenth off type and flat art, but little off a detailed
/// photograph, which the standard ones suit. They cost a second pass, with all of it in memory.
bool DeservesOwnTables(IRasterSource& source, const RowPartReader& read,
                       const ImageAttributes& image) {
  constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 25;
  constexpr double kCountsAsPhotograph = 0.4;
  return std::uint64_t{image.width} * image.height <= kMostPixels &&
         PhotographicFractionOf(source, image, read) < kCountsAsPhotograph;
}

void WriteRows(jpeg_compress_struct& jpeg, const RowPartReader& read) {
  const std::size_t rowSize = std::size_t{jpeg.image_width} * jpeg.input_components;
  for (std::uint32_t y = 0; y < jpeg.image_height; ++y) {
    const auto row = read({0, y, jpeg.image_width, y + 1});
    // libjpeg is not told a row's length and would read past a short one: 800 drawn pixels need
    // 3,200 bytes.
    if (row.size() != rowSize) JpegErrors::Leave(jpeg.err);
    auto* samples = const_cast<JSAMPROW>(row.data());
    jpeg_write_scanlines(&jpeg, &samples, 1);
  }
}

}  // namespace

void BeginJpeg(jpeg_compress_struct& jpeg, const ImageDescription& image, std::uint32_t quality,
               bool ownTables, bool drawn) {
  Describe(jpeg, image.attributes, quality, drawn);
  // Comes after Describe, whose defaults would turn it off again, and before the start, which acts
  // on it.
  jpeg.optimize_coding = ownTables;
  jpeg_start_compress(&jpeg, TRUE);
  // The profile's markers can be written only between the start and the first row.
  if (const auto profile = ProfileToEmbed(*image.colorSpace); !profile.empty()) {
    jpeg_write_icc_profile(&jpeg, profile.data(), static_cast<unsigned>(profile.size()));
  }
}

bool EncodeJpeg(IRasterSource& source, const ImageDescription& image, std::uint32_t quality,
                ITWStream& stream) {
  const RasterImage* drawn = DrawnImageOf(source);
  const RowPartReader read = drawn ? DrawnRowParts(*drawn) : RowPartsOf(source);
  const bool ownTables = DeservesOwnTables(source, read, image.attributes);
  JpegErrors errors;
  StreamDestination destination(stream);
  jpeg_compress_struct jpeg{.err = &errors};
  // Also harmless if creation fails early, as the struct starts zeroed and libjpeg then finds
  // nothing to free.
  const ScopeExit release([&] { jpeg_destroy_compress(&jpeg); });
  return RunCodec(errors.exit, [&] {
    jpeg_create_compress(&jpeg);
    // Set after the creation, which clears every field but the error handler and client data.
    jpeg.dest = &destination;
    BeginJpeg(jpeg, image, quality, ownTables, drawn != nullptr);
    WriteRows(jpeg, read);
    jpeg_finish_compress(&jpeg);
  });
}

bool EncodeRgbAsJpeg(const std::shared_ptr<const PlexoImage>& image, std::uint32_t quality,
                     ITWStream& stream) {
  const ImageDescription description{
      {.width = image->Width(),
       .height = image->Height(),
       .bitsPerComponent = kBitsPerByte,
       .colorMode = ColorMode::kRgb,
       .components = static_cast<std::uint32_t>(image->ColorSpace().NumComponents())},
      image->Format().colorSpace};
  const auto source = NewRasterSource(image, description, description);
  return source && EncodeJpeg(*source, description, quality, stream);
}

}  // namespace headless
