#pragma once

#include <string>
#include <string_view>

#include "host/image_export.h"
#include "host/picture_signatures.h"

namespace headless {

class WorkPool;

// See `IImageExport`.

/// What the file of `EncodePng` with these arguments begins with, whatever its pixels: every chunk
/// before the image data, the size among them.
std::string PngFileStart(const ImageDescription& image, const PngSettings& settings);
/// What the file of `EncodeJpeg` with these arguments begins with, whatever its pixels: every
/// marker up to the frame header, which gives its size. Empty when that cannot be known.
std::string JpegFileStart(const ImageDescription& image, std::uint32_t quality);

/// The rows are deflated in bands, some of them on those of `helpers`' threads that have nothing
/// else to do; the file is the same with any number of them.
[[nodiscard]] bool EncodePng(IRasterSource& source, const ImageDescription& image,
                             const PngSettings& settings, ITWStream& stream,
                             WorkPool* helpers = nullptr);
/// See `IImageExport::DistinctPngLevels`.
std::vector<std::uint32_t> DistinctPngLevels(IRasterSource& source, const ImageAttributes& image,
                                             std::uint32_t filterMask);
[[nodiscard]] bool EncodeJpeg(IRasterSource& source, const ImageDescription& image,
                              std::uint32_t quality, ITWStream& stream);

/// For an RGB image of 8 bits a component, as it is.
[[nodiscard]] bool EncodeRgbAsJpeg(const std::shared_ptr<const PlexoImage>& image,
                                   std::uint32_t quality, ITWStream& stream);

}  // namespace headless
