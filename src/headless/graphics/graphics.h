/*
 * Declares an `IGraphics` that adds no state of its own: it answers limits on an image's size,
 * makes new images and raster ports, and joins two paths into a new one.
 */
#pragma once

#include "host/graphics.h"

namespace headless {

class Graphics final : public CTWUnknown<IGraphics> {
 public:
  using CTWUnknown::CTWUnknown;

  std::uint64_t MaxImagePixels() const override;
  std::uint32_t MaxImageSide() const override;
  ImagePtr NewImage(std::uint32_t width, std::uint32_t height, const PixelFormat& format) override;
  std::unique_ptr<PlexoRasterPort> NewImagePort(std::uint32_t width, std::uint32_t height,
                                                bool alpha) override;
  PlexoPath Union(const PlexoPath& a, const PlexoPath& b) const override;
};

}  // namespace headless
