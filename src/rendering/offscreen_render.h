#pragma once

#include <functional>

#include "rendering/document_rasterizer.h"

namespace brod {

/// What one render is to make, beyond the rasterizer's settings.
struct RenderRequest {
  /// Of the spread; it is stretched over `size`.
  TWRect bounds;
  PixelSize size;
  bool linearize = false;
  bool itemsOnly = false;
};

/// Sets up a port and its view port, lets `draw` draw into them in spread coordinates, and takes
/// the image. The results are those of `DocumentRasterizer`'s renders.
ErrorCode RenderOffscreen(const RasterizerSettings& settings, const RenderRequest& request,
                          const std::function<void(ViewPort&)>& draw, Raster& raster, bool* blank);

}  // namespace brod
