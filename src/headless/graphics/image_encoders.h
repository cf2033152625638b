#pragma once

#include "host/image_export.h"

namespace headless {

// See `IImageExport`.

[[nodiscard]] bool EncodePng(IRasterSource& source, const ImageDescription& image,
                             const PngSettings& settings, ITWStream& stream);
/// See `IImageExport::DistinctPngLevels`.
std::vector<std::uint32_t> DistinctPngLevels(IRasterSource& source, const ImageAttributes& image,
                                             std::uint32_t filterMask);
[[nodiscard]] bool EncodeJpeg(IRasterSource& source, const ImageDescription& image,
                              std::uint32_t quality, ITWStream& stream);

/// For an RGB image of 8 bits a component, as it is.
[[nodiscard]] bool EncodeRgbAsJpeg(const std::shared_ptr<const PlexoImage>& image,
                                   std::uint32_t quality, ITWStream& stream);

}  // namespace headless
