#include "headless/graphics/raster_port.h"

#include <algorithm>

#include "headless/graphics/cairo_port.h"
#include "headless/graphics/color_profile.h"
#include "headless/graphics/raster_image.h"

namespace headless {
namespace {

constexpr std::uint32_t kTileSide = 2048;

// Cairo puts each glyph on a whole pixel, which spoils the spacing of small type. Below the lower
// size nobody can read it anyway.
constexpr double kSmallestOutlinedType = 7;
constexpr double kLargestOutlinedType = 20;
/// Beyond this, the bitmaps of glyphs take too much memory.
constexpr double kLargestBitmapType = 500;

/// Draws on nothing, also when the image has no alpha: the white ground comes in at the end. An
/// image too large for one surface is recorded, and played back tile by tile.
class RasterPort final : public PlexoRasterPort, public CairoPort {
 public:
  RasterPort(SurfacePtr surface, std::shared_ptr<RasterImage> image)
      : CairoPort(surface.get()), surface_(std::move(surface)), image_(std::move(image)) {}

  bool DrawsTypeAsOutlines(double size) const override {
    return (size >= kSmallestOutlinedType && size < kLargestOutlinedType) ||
           size > kLargestBitmapType;
  }
  void SetDstProfile(ColorProfilePtr profile) override { profile_ = std::move(profile); }
  PixelRect GetMarkedBounds() override;
  ImagePtr GetImage() override;

 private:
  /// Calls `visit` with image surfaces that cover the port, and the left and top of each.
  template <class Visit>
  void ForEachTile(Visit visit);
  SurfacePtr PlayBack(std::uint32_t left, std::uint32_t top);

  SurfacePtr surface_;
  std::shared_ptr<RasterImage> image_;
  ColorProfilePtr profile_;
};

SurfacePtr RasterPort::PlayBack(std::uint32_t left, std::uint32_t top) {
  SurfacePtr tile =
      NewImageSurface(CAIRO_FORMAT_ARGB32, std::min(kTileSide, image_->Width() - left),
                      std::min(kTileSide, image_->Height() - top));
  if (!tile) return nullptr;
  const ContextPtr cairo = NewContext(tile.get());
  cairo_set_source_surface(cairo.get(), surface_.get(), -double(left), -double(top));
  cairo_paint(cairo.get());
  cairo_surface_flush(tile.get());
  return cairo_status(cairo.get()) == CAIRO_STATUS_SUCCESS ? tile : nullptr;
}

template <class Visit>
void RasterPort::ForEachTile(Visit visit) {
  if (cairo_surface_get_type(surface_.get()) == CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_surface_flush(surface_.get());
    visit(surface_.get(), 0, 0);
    return;
  }
  for (std::uint32_t top = 0; top < image_->Height(); top += kTileSide) {
    for (std::uint32_t left = 0; left < image_->Width(); left += kTileSide) {
      const SurfacePtr tile = PlayBack(left, top);
      if (!tile) return Fail(GraphicsError::kOutOfMemory);
      visit(tile.get(), left, top);
    }
  }
}

PixelRect RasterPort::GetMarkedBounds() {
  PixelRect marked{image_->Width(), image_->Height(), 0, 0};
  ForEachTile([&](cairo_surface_t* tile, std::uint32_t left, std::uint32_t top) {
    const auto isMarked = [](std::uint32_t pixel) { return pixel != 0; };
    for (int y = 0; y < cairo_image_surface_get_height(tile); ++y) {
      const auto row = SurfaceRow(tile, y);
      const auto first = std::find_if(row.begin(), row.end(), isMarked);
      if (first == row.end()) continue;
      const auto end = std::find_if(row.rbegin(), row.rend(), isMarked).base();
      marked = {std::min<std::uint32_t>(marked.left, left + (first - row.begin())),
                std::min(marked.top, top + y),
                std::max<std::uint32_t>(marked.right, left + (end - row.begin())),
                std::max(marked.bottom, top + y + 1)};
    }
  });
  return marked.IsEmpty() ? PixelRect{} : marked;
}

ImagePtr RasterPort::GetImage() {
  if (cairo_surface_get_type(surface_.get()) == CAIRO_SURFACE_TYPE_IMAGE) {
    // The pixels are taken by whoever reads them first, such as the worker that encodes them.
    cairo_surface_flush(surface_.get());
    image_->TakeLater(surface_);
  } else {
    ForEachTile([&](cairo_surface_t* tile, std::uint32_t left, std::uint32_t top) {
      image_->CopyFrom(tile, left, top);
    });
  }
  if (GetPendingError() != GraphicsError::kNone) return nullptr;
  if (profile_) ConvertFromSrgb(*image_, profile_);
  return image_;
}

SurfacePtr NewPortSurface(std::uint32_t width, std::uint32_t height) {
  const std::uint32_t longest = std::max(width, height);
  if (longest <= kMaxSurfaceSide) return NewImageSurface(CAIRO_FORMAT_ARGB32, width, height);
  if (longest > kMaxCoordinate) return nullptr;
  const cairo_rectangle_t extents{0, 0, double(width), double(height)};
  return OwnSurface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
}

}  // namespace

std::unique_ptr<PlexoRasterPort> NewRasterPort(std::uint32_t width, std::uint32_t height,
                                               bool alpha) {
  auto image = RasterImage::CreateRgb(width, height, alpha);
  SurfacePtr surface = image ? NewPortSurface(width, height) : nullptr;
  return surface ? std::make_unique<RasterPort>(std::move(surface), std::move(image)) : nullptr;
}

}  // namespace headless
