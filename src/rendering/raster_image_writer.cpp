#include "rendering/raster_image_writer.h"

#include <algorithm>

#include "host/file_system.h"
#include "host/temporary_files.h"
#include "rendering/image_attributes.h"
#include "shared/temporary_names.h"

namespace brod {
namespace {

/// An image that is ready for the exporters.
struct PreparedImage {
  IRasterSource& source;
  const ImageDescription& description;
  bool alpha;
};

ErrorCode ExportImageInFormat(const PreparedImage& image, ImageFormat format, ITWStream& stream,
                              const RasterEncodeOptions& options) {
  IImageExport& exporters = host::ImageExport();
  bool written = false;
  if (format == ImageFormat::kJpeg) {
    written = exporters.ExportJpeg(image.source, image.description,
                                   static_cast<std::uint32_t>(options.jpegQuality), stream);
  } else if (format == ImageFormat::kPng) {
    written = exporters.ExportPng(image.source, image.description,
                                  {image.alpha, options.pngFilterMask, options.pngLevel}, stream);
  }
  return written ? kSuccess : kFailure;
}

/// Each allowed filter on its own, or just the exporter's choice.
std::vector<std::uint32_t> FiltersToTry(std::uint32_t mask) {
  if (mask == 0) return {0};
  std::vector<std::uint32_t> filters;
  for (std::uint32_t filter = 1; filter <= kAllPngFilters; filter <<= 1) {
    if (mask & filter) filters.push_back(filter);
  }
  return filters;
}

/// False when the try fails.
TemporaryPath WritePngCandidate(const PreparedImage& image, const RasterEncodeOptions& options) {
  TemporaryPath file = TemporaryPath::NewFile(kPngCandidatePrefix, kPngCandidateSuffix);
  const auto stream = file ? host::Files().OpenWrite(file.Path()) : nullptr;
  const bool written =
      stream && ExportImageInFormat(image, ImageFormat::kPng, *stream, options) == kSuccess &&
      stream->Close();
  return written ? std::move(file) : TemporaryPath();
}

/// Each filter with each level at which the exporter writes it in a way of its own, by level and
/// then by filter. A level left out would write a file that an earlier try wrote already, and the
/// first of equal files is the one that is kept, so leaving it out changes no choice.
std::vector<RasterEncodeOptions> PngTries(const PreparedImage& image, std::uint32_t filterMask) {
  std::vector<RasterEncodeOptions> tries;
  for (const std::uint32_t filter : FiltersToTry(filterMask)) {
    for (const std::uint32_t level :
         host::ImageExport().DistinctPngLevels(image.source, image.description, filter)) {
      tries.push_back({.pngFilterMask = filter, .pngLevel = level});
    }
  }
  std::ranges::stable_sort(tries, {}, &RasterEncodeOptions::pngLevel);
  return tries;
}

/// The file of the first try that no other beats; false when they all fail.
TemporaryPath FindSmallestPngEncoding(const PreparedImage& image, std::uint32_t filterMask) {
  // Every try is made before any is measured, for the host may make them side by side.
  std::vector<TemporaryPath> tries;
  for (const RasterEncodeOptions& options : PngTries(image, filterMask)) {
    tries.push_back(WritePngCandidate(image, options));
  }
  TemporaryPath smallest;
  std::uint64_t smallestSize = 0;
  for (TemporaryPath& file : tries) {
    // The host may still be writing the file; its stream knows the size once it is whole.
    const auto written = file ? host::Files().OpenRead(file.Path()) : nullptr;
    const std::uint64_t size = written ? written->Size().value_or(0) : 0;
    if (size > 0 && (!smallest || size < smallestSize)) {
      smallest = std::move(file);
      smallestSize = size;
    }
  }
  return smallest;
}

ImageAttributes BuildExportAttributes(const ImageAttributes& source,
                                      const PlexoColorSpace& destination, bool withAlpha) {
  const bool rgb = destination.family == ColorFamily::kRgb;
  return {.width = source.width,
          .height = source.height,
          .bitsPerComponent = kBitsPerByte,
          .colorMode = rgb ? ColorMode::kRgb : ColorMode::kGray,
          .components = (rgb ? 3U : 1U) + (withAlpha ? 1 : 0),
          .resolution = source.resolution};
}

ColorSpacePtr SourceColorSpace(const PlexoImage& image) {
  const ColorSpacePtr& own = image.Format().colorSpace;
  return ColorSpaceWithoutAlpha(own->family == ColorFamily::kIndexed ? own->base : own);
}

}  // namespace

ErrorCode WriteRasterImage(const ImagePtr& image, const ColorSpacePtr& colorSpace,
                           ImageFormat format, ITWStream& stream,
                           const RasterEncodeOptions& options, std::int32_t resolution) {
  if (stream.Failed()) return kFailure;
  const ColorSpacePtr destination = ColorSpaceWithoutAlpha(colorSpace);
  const auto attributes = BuildImageAttributes(*image, *destination, resolution);
  if (!attributes) return kFailure;

  const bool png = format == ImageFormat::kPng;
  const bool alpha = png && colorSpace->hasAlpha;
  ImageDescription output{BuildExportAttributes(*attributes, *destination, alpha), destination};
  if (png && host::ImageExport().CanKeepPalette(*image)) {
    output.attributes.palette = ConvertIndexedPalette(*image, *destination);
  }
  const auto source =
      host::ImageExport().NewSource(image, {*attributes, SourceColorSpace(*image)}, output);
  if (!source) return kFailure;

  const PreparedImage prepared{*source, output, alpha};
  if (png && options.optimize) {
    const TemporaryPath smallest = FindSmallestPngEncoding(prepared, options.pngFilterMask);
    // Once the copy has begun, a second image behind its remains would be no image at all.
    if (const auto file = host::Files().OpenRead(smallest.Path())) {
      return CopyStream(*file, stream) ? kSuccess : kFailure;
    }
  }
  return ExportImageInFormat(prepared, format, stream, options);
}

}  // namespace brod
