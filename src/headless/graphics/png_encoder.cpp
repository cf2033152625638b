#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "headless/graphics/codec_errors.h"
#include "headless/graphics/color_profile.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/photographic_fraction.h"
#include "headless/graphics/raster_image.h"
#include "headless/graphics/raster_source.h"

namespace headless {
namespace {

constexpr double kMetresPerInch = 0.0254;
/// Even a small photograph makes up most of a file.
constexpr double kCountsAsPhotograph = 0.05;
constexpr std::size_t kChunkSize = std::size_t{64} * 1024;
/// Deflate makes at least one byte of every 1032 that it is given: a match, of 258 bytes at most,
/// takes two bits at least.
constexpr std::uint64_t kMostDeflateRatio = 1032;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kChunkCrcSize = 4;
constexpr std::string_view kImageDataChunk = "IDAT";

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
      std::min<std::uint64_t>(kChunkSize, filteredRowBytes / kMostDeflateRatio));
}

std::uint64_t FilteredRowBytes(png_structp png, png_infop info) {
  return std::uint64_t{png_get_image_height(png, info)} * (1 + png_get_rowbytes(png, info));
}

std::string BigEndian(std::uint32_t number) {
  std::string bytes(sizeof number, '\0');
  for (std::size_t at = 0; at < sizeof number; ++at) {
    bytes[at] = static_cast<char>(number >> (8 * (sizeof number - 1 - at)));
  }
  return bytes;
}

std::string ChunkHeader(std::uint32_t length, std::string_view type) {
  return BigEndian(length).append(type);
}

/// Writes what libpng gives to a stream, with the compressed rows cut into chunks anew: the first
/// one `FirstImageDataSize` long, when that is not zero, and each other one as long as libpng's.
class PngOutput {
 public:
  explicit PngOutput(ITWStream& stream) : stream_(stream) {}

  void SetFirstImageDataSize(std::uint32_t size) { imageDataSize_ = size != 0 ? size : kChunkSize; }

  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t taken = std::min(bytes.size(), left_);
      if (!Take(bytes.substr(0, taken))) return false;
      bytes.remove_prefix(taken);
    }
    return true;
  }

 private:
  enum class Part { kSignature, kHeader, kData, kImageData, kImageDataCrc };

  /// Bytes up to the end of the current part at most.
  bool Take(std::string_view bytes) {
    left_ -= bytes.size();
    switch (part_) {
      case Part::kSignature:
      case Part::kData:
        if (!stream_.Write(bytes)) return false;
        break;
      case Part::kHeader:
        header_.append(bytes);
        break;
      case Part::kImageData:
        imageData_.append(bytes);
        while (imageData_.size() >= imageDataSize_) {
          if (!WriteImageData(imageDataSize_)) return false;
        }
        break;
      case Part::kImageDataCrc:
        break;
    }
    return left_ != 0 || NextPart();
  }

  bool NextPart() {
    switch (part_) {
      case Part::kSignature:
      case Part::kData:
      case Part::kImageDataCrc:
        part_ = Part::kHeader;
        left_ = kChunkHeaderSize;
        return true;
      case Part::kImageData:
        part_ = Part::kImageDataCrc;
        left_ = kChunkCrcSize;
        return true;
      case Part::kHeader:
        break;
    }
    const std::string_view type = std::string_view(header_).substr(4);
    left_ = 0;
    for (std::size_t at = 0; at < 4; ++at) left_ = left_ << 8 | std::uint8_t(header_[at]);
    if (type == kImageDataChunk) {
      part_ = Part::kImageData;
    } else {
      // The rows are all there.
      if (!imageData_.empty() && !WriteImageData(imageData_.size())) return false;
      if (!stream_.Write(header_)) return false;
      part_ = Part::kData;
      left_ += kChunkCrcSize;
    }
    header_.clear();
    return left_ != 0 || NextPart();
  }

  /// Writes the first `size` bytes of the compressed rows kept as a chunk.
  bool WriteImageData(std::size_t size) {
    const std::string_view data = std::string_view(imageData_).substr(0, size);
    const std::string header = ChunkHeader(static_cast<std::uint32_t>(size), kImageDataChunk);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(kImageDataChunk.data()),
                      static_cast<uInt>(kImageDataChunk.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(size));
    if (!stream_.Write(header) || !stream_.Write(data) ||
        !stream_.Write(BigEndian(static_cast<std::uint32_t>(crc)))) {
      return false;
    }
    imageData_.erase(0, size);
    imageDataSize_ = kChunkSize;
    return true;
  }

  ITWStream& stream_;
  Part part_ = Part::kSignature;
  std::size_t left_ = picture_signature::kPng.size();
  std::string header_;
  std::string imageData_;
  std::size_t imageDataSize_ = kChunkSize;
};

void WriteBytes(png_structp png, png_bytep bytes, std::size_t size) {
  auto& output = *static_cast<PngOutput*>(png_get_io_ptr(png));
  if (!output.Write({reinterpret_cast<const char*>(bytes), size})) png_error(png, "write failed");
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

/// Sets up `png` to write to `stream`, and writes everything that comes before the rows. It may
/// leave by `png_error`, so whatever has to be freed comes from outside: the `palette` of
/// `ToPngPalette`, for one.
void BeginPng(png_structp png, png_infop info, const ImageDescription& image,
              const PngSettings& settings, const Compression& compression,
              const std::vector<png_color>& palette, PngOutput& output) {
  const ImageAttributes& attributes = image.attributes;
  png_set_write_fn(png, &output, WriteBytes, [](png_structp) {});
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  // A profile that the format will not take is left out, which beats having no image.
  png_set_benign_errors(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, compression.filters);
  png_set_compression_strategy(png, compression.strategy);
  png_set_compression_level(png, static_cast<int>(std::min(settings.level, kHighestPngLevel)));
  png_set_compression_buffer_size(png, kChunkSize);

  png_set_IHDR(png, info, attributes.width, attributes.height, kBitsPerByte,
               ColorTypeOf(attributes, settings.alpha), PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  SetColorAndResolution(png, info, image);
  output.SetFirstImageDataSize(FirstImageDataSize(FilteredRowBytes(png, info)));
  png_write_info(png, info);
}

/// `rowSize`: of the rows that `read` gives, which may have a filler after blue, green and red.
void WriteRows(png_structp png, const ImageAttributes& image, const RowPartReader& read,
               std::size_t rowSize) {
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const auto row = read({0, y, image.width, y + 1});
    if (row.size() != rowSize) png_error(png, "row of the wrong size");
    png_write_row(png, row.data());
  }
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
  // Only what comes with the rows depends on the compression.
  const Compression compression = CompressionFor(image.attributes, settings, false);
  PngOutput output(head);
  std::uint32_t firstImageData = 0;
  const bool written = info && RunCodec(png_jmpbuf(png), [&] {
                         BeginPng(png, info, image, settings, compression, palette, output);
                         firstImageData = FirstImageDataSize(FilteredRowBytes(png, info));
                       });
  if (!written) return std::string(picture_signature::kPng);
  std::string start = head.Bytes();
  if (firstImageData != 0) start += ChunkHeader(firstImageData, kImageDataChunk);
  return start;
}

bool EncodePng(IRasterSource& source, const ImageDescription& image, const PngSettings& settings,
               ITWStream& stream) {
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

  PngOutput output(stream);
  return RunCodec(png_jmpbuf(png), [&] {
    BeginPng(png, info, image, settings, compression, palette, output);
    if (drawn) {
      png_set_bgr(png);
      png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    WriteRows(png, attributes, read,
              drawn ? sizeof(std::uint32_t) * attributes.width : png_get_rowbytes(png, info));
    png_write_end(png, nullptr);
  });
}

}  // namespace headless
