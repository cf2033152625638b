#pragma once

#include "host/graphics.h"

namespace headless {

/// See `IGraphics::NewImagePort`. It is a `CairoPort`.
std::unique_ptr<PlexoRasterPort> NewRasterPort(std::uint32_t width, std::uint32_t height,
                                               bool alpha);

}  // namespace headless
