#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "headless/graphics/codec_errors.h"
#include "headless/graphics/color_profile.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/photographic_fraction.h"
#include "headless/graphics/png_image_data.h"
#include "headless/graphics/raster_image.h"
#include "headless/graphics/raster_source.h"

namespace headless {
namespace {

constexpr double kMetresPerInch = 0.0254;
/// Even a small photograph makes up most of a file.
constexpr double kCountsAsPhotograph = 0.05;
/// Deflate makes at least one byte of every 1032 that it is given: a match, of 258 bytes at most,
/// takes two bits at least.
constexpr std::uint64_t kMostDeflateRatio = 1032;

struct Compression {
  int filters;
  int strategy;

  bool operator==(const Compression&) const = default;
};

/// Whether the exporter's own choice of filters takes the image for a photograph; it looks only
/// when the choice is its own and the image has no palette.
bool LooksPhotographic(IRasterSource& source, const RowPartReader& read,
                       const ImageAttributes& image, std::uint32_t filterMask) {
  if (filterMask != 0 || !image.palette.empty()) return false;
  return PhotographicFractionOf(source, image, read) >= kCountsAsPhotograph;
}

/// Trying every filter on every row takes four times as long as the one that suits the image. In a
/// filtered photograph deflate finds hardly any matches but runs, so it only looks for others when
/// asked to take its time.
Compression CompressionFor(const ImageAttributes& image, const PngSettings& settings,
                           bool photograph) {
  if (settings.filterMask != 0) {
    return {static_cast<int>(settings.filterMask & kAllPngFilters) * PNG_FILTER_NONE, Z_FILTERED};
  }
  if (!image.palette.empty()) return {PNG_FILTER_NONE, Z_DEFAULT_STRATEGY};
  if (!photograph) return {PNG_FILTER_UP, Z_DEFAULT_STRATEGY};
  return settings.level <= kDefaultPngLevel ? Compression{PNG_FILTER_PAETH, Z_RLE}
                                            : Compression{PNG_ALL_FILTERS, Z_FILTERED};
}

Compression ChooseCompression(IRasterSource& source, const RowPartReader& read,
                              const ImageAttributes& image, const PngSettings& settings) {
  return CompressionFor(image, settings,
                        LooksPhotographic(source, read, image, settings.filterMask));
}

/// Deflate's search for runs takes no notice of the level, and the stream's header then names no
/// level either; every other search, and the header, changes with each level.
bool LevelMakesNoDifference(const Compression& compression) {
  return compression.strategy == Z_RLE;
}

std::vector<png_color> ToPngPalette(const ImageAttributes& image) {
  const bool gray = image.colorMode == ColorMode::kGray;
  const std::size_t colorSize = gray ? 1 : sizeof(png_color);
  std::vector<png_color> colors;
  for (std::size_t at = 0; at + colorSize <= image.palette.size(); at += colorSize) {
    const std::uint8_t* color = &image.palette[at];
    colors.push_back(gray ? png_color{*color, *color, *color}
                          : png_color{color[0], color[1], color[2]});
  }
  return colors;
}

int ColorTypeOf(const ImageAttributes& image, bool alpha) {
  if (!image.palette.empty()) return PNG_COLOR_TYPE_PALETTE;
  return (image.colorMode == ColorMode::kGray ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB) |
         (alpha ? PNG_COLOR_MASK_ALPHA : 0);
}

/// How long the first chunk of the image data is. When the compressed rows are sure to be longer,
/// the length is known before any row is drawn, and so is where the rows begin: whoever reads the
/// file meanwhile learns that nothing lies between its header and its rows without waiting for
/// them. Zero when the rows may be shorter.
std::uint32_t FirstImageDataSize(std::uint64_t filteredRowBytes) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(kPngChunkSize, filteredRowBytes / kMostDeflateRatio));
}

std::uint64_t FilteredRowBytes(png_structp png, png_infop info) {
  return std::uint64_t{png_get_image_height(png, info)} * (1 + png_get_rowbytes(png, info));
}

void WriteBytes(png_structp png, png_bytep bytes, std::size_t size) {
  auto& stream = *static_cast<ITWStream*>(png_get_io_ptr(png));
  if (!stream.Write({reinterpret_cast<const char*>(bytes), size})) png_error(png, "write failed");
}

void SetColorAndResolution(png_structp png, png_infop info, const ImageDescription& image) {
  if (const auto profile = ProfileToEmbed(*image.colorSpace); !profile.empty()) {
    png_set_iCCP(png, info, "ICC profile", PNG_COMPRESSION_TYPE_BASE, profile.data(),
                 static_cast<png_uint_32>(profile.size()));
  } else if (image.colorSpace->profile) {
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  }
  const double perMetre = std::round(static_cast<double>(image.attributes.resolution) /
                                     kResolutionUnit / kMetresPerInch);
  if (perMetre >= 1 && perMetre <= PNG_UINT_31_MAX) {
    const auto pixels = static_cast<png_uint_32>(perMetre);
    png_set_pHYs(png, info, pixels, pixels, PNG_RESOLUTION_METER);
  }
}

/// Sets up `png` to write to `stream`, and writes everything that comes before the rows, which
/// `PngImageData` writes. It may leave by `png_error`, so whatever has to be freed comes from
/// outside: the `palette` of `ToPngPalette`, for one.
void BeginPng(png_structp png, png_infop info, const ImageDescription& image,
              const PngSettings& settings, const std::vector<png_color>& palette,
              ITWStream& stream) {
  const ImageAttributes& attributes = image.attributes;
  png_set_write_fn(png, &stream, WriteBytes, [](png_structp) {});
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  // A profile that the format will not take is left out, which beats having no image.
  png_set_benign_errors(png, 1);

  png_set_IHDR(png, info, attributes.width, attributes.height, kBitsPerByte,
               ColorTypeOf(attributes, settings.alpha), PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  SetColorAndResolution(png, info, image);
  png_write_info(png, info);
}

/// The rows as `read` gives them, or for a drawn image, whose pixels are blue, green, red and a
/// filler, as red, green and blue. False when a row has the wrong size or cannot be written.
bool WriteRows(const ImageAttributes& image, const RowPartReader& read, bool drawn,
               PngImageData& data, std::size_t rowSize) {
  std::vector<std::uint8_t> rgb(drawn ? rowSize : 0);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const auto row = read({0, y, image.width, y + 1});
    if (!drawn) {
      if (!data.AddRow(row)) return false;
      continue;
    }
    if (row.size() != std::size_t{4} * image.width || rgb.size() != std::size_t{3} * image.width) {
      return false;
    }
    for (std::size_t pixel = 0; pixel < image.width; ++pixel) {
      rgb[3 * pixel] = row[4 * pixel + 2];
      rgb[3 * pixel + 1] = row[4 * pixel + 1];
      rgb[3 * pixel + 2] = row[4 * pixel];
    }
    if (!data.AddRow(rgb)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::uint32_t> DistinctPngLevels(IRasterSource& source, const ImageAttributes& image,
                                             std::uint32_t filterMask) {
  const bool photograph = LooksPhotographic(source, RowPartsOf(source), image, filterMask);
  std::vector<std::uint32_t> levels;
  std::optional<Compression> previous;
  for (std::uint32_t level = kLowestPngLevel; level <= kHighestPngLevel; ++level) {
    const Compression compression =
        CompressionFor(image, {.filterMask = filterMask, .level = level}, photograph);
    if (compression != previous || !LevelMakesNoDifference(compression)) levels.push_back(level);
    previous = compression;
  }
  return levels;
}

std::string PngFileStart(const ImageDescription& image, const PngSettings& settings) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePng, IgnorePngWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit release([&] { png_destroy_write_struct(&png, &info); });
  MemoryStream head;
  const std::vector<png_color> palette = ToPngPalette(image.attributes);
  std::uint32_t firstImageData = 0;
  const bool written = info && RunCodec(png_jmpbuf(png), [&] {
                         BeginPng(png, info, image, settings, palette, head);
                         firstImageData = FirstImageDataSize(FilteredRowBytes(png, info));
                       });
  if (!written) return std::string(picture_signature::kPng);
  std::string start = head.Bytes();
  if (firstImageData != 0) start += PngChunkHeader(firstImageData, "IDAT");
  return start;
}

bool EncodePng(IRasterSource& source, const ImageDescription& image, const PngSettings& settings,
               ITWStream& stream, WorkPool* helpers) {
  const ImageAttributes& attributes = image.attributes;
  const RasterImage* drawn = settings.alpha ? nullptr : DrawnImageOf(source);
  const RowPartReader read = drawn ? DrawnRowParts(*drawn) : RowPartsOf(source);
  const Compression compression = ChooseCompression(source, read, attributes, settings);
  const std::vector<png_color> palette = ToPngPalette(attributes);

  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePng, IgnorePngWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit release([&] { png_destroy_write_struct(&png, &info); });
  if (!info) return false;

  std::size_t rowSize = 0;
  std::size_t pixelSize = 0;
  std::uint32_t firstImageData = 0;
  const bool begun = RunCodec(png_jmpbuf(png), [&] {
    BeginPng(png, info, image, settings, palette, stream);
    rowSize = png_get_rowbytes(png, info);
    pixelSize = png_get_channels(png, info);
    firstImageData = FirstImageDataSize(FilteredRowBytes(png, info));
  });
  if (!begun) return false;
  const ImageDataSettings deflate{
      .filters = compression.filters,
      .level = static_cast<int>(std::min(settings.level, kHighestPngLevel)),
      .strategy = compression.strategy};
  PngImageData data(stream, rowSize, pixelSize, attributes.height, deflate, firstImageData,
                    helpers);
  return WriteRows(attributes, read, drawn != nullptr, data, rowSize) && data.Finish();
}

}  // namespace headless
