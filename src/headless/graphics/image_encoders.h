#pragma once

#include "host/image_export.h"

namespace headless {

// See `IImageExport`.

[[nodiscard]] bool EncodePng(IRasterSource& source, const ImageDescription& image,
                             const PngSettings& settings, ITWStream& stream);
[[nodiscard]] bool EncodeJpeg(IRasterSource& source, const ImageDescription& image,
                              std::uint32_t quality, ITWStream& stream);

}  // namespace headless
