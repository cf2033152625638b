#pragma once

#include "host/error_code.h"
#include "host/image_export.h"
#include "shared/export_options.h"

namespace brod {

struct RasterEncodeOptions {
  JpegQuality jpegQuality = JpegQuality::kHigh;
  /// 0 leaves the choice of PNG's row filters to the exporter.
  std::uint32_t pngFilterMask = 0;
  std::uint32_t pngLevel = kDefaultPngLevel;
  /// Writes the smallest PNG that any level and any one allowed filter give, the first of equals.
  bool optimize = false;
};

/// Encodes `image` in `colorSpace`, which is grey or RGB and says whether a PNG has alpha.
/// `resolution` is in pixels per inch. Every failure is `kFailure`; a colour conversion may raise
/// `CVXLError`. No temporary file stays behind.
ErrorCode WriteRasterImage(const ImagePtr& image, const ColorSpacePtr& colorSpace,
                           ImageFormat format, ITWStream& stream,
                           const RasterEncodeOptions& options, std::int32_t resolution);

}  // namespace brod
