#include "headless/workers/raster_port.h"

#include <algorithm>

#include "headless/graphics/cairo_port.h"
#include "headless/graphics/color_profile.h"
#include "headless/graphics/image_export.h"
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

/// Plays back `recording` on an image surface at its left and top. Null when there is no memory.
SurfacePtr PlayBack(cairo_surface_t* recording, std::uint32_t left, std::uint32_t top,
                    std::uint32_t width, std::uint32_t height) {
  SurfacePtr tile = NewImageSurface(CAIRO_FORMAT_ARGB32, width, height);
  if (!tile) return nullptr;
  const ContextPtr cairo = NewContext(tile.get());
  cairo_set_source_surface(cairo.get(), recording, -double(left), -double(top));
  cairo_paint(cairo.get());
  cairo_surface_flush(tile.get());
  return cairo_status(cairo.get()) == CAIRO_STATUS_SUCCESS ? tile : nullptr;
}

/// Draws on nothing, also when the image has no alpha: the white ground comes in at the end. What
/// is drawn is recorded, and made into pixels only when they are wanted: by whoever reads the image
/// first, such as the worker that encodes it, while the caller draws the next page. An image too
/// large for one surface is played back tile by tile, at once.
class RasterPort final : public PlexoRasterPort, public CairoPort {
 public:
  RasterPort(SurfacePtr recording, std::shared_ptr<RasterImage> image)
      : CairoPort(recording.get()), recording_(std::move(recording)), image_(std::move(image)) {}

  bool DrawsTypeAsOutlines(double size) const override {
    return (size >= kSmallestOutlinedType && size < kLargestOutlinedType) ||
           size > kLargestBitmapType;
  }
  bool KeepsText() const override { return false; }
  /// The recording may be played back on any thread, and so may the next page's at the same time.
  void WillShowGlyphs(cairo_scaled_font_t* font) override {
    host::Service<ImageExport>().Fonts().Keep(font);
  }
  cairo_font_face_t* FaceToShow(const FcPattern* pattern) override {
    return host::Service<ImageExport>().Fonts().FaceOf(pattern);
  }
  /// Pango's font for the codes in such boxes can't be kept for the threads that play back.
  bool ShowsBoxesAsGlyphs() const override { return false; }
  void SetDstProfile(ColorProfilePtr profile) override { profile_ = std::move(profile); }
  PixelRect GetMarkedBounds() override;
  ImagePtr GetImage() override;

 private:
  bool FitsOneSurface() const {
    return std::max(image_->Width(), image_->Height()) <= std::uint32_t{kMaxSurfaceSide};
  }
  /// Calls `visit` with image surfaces that cover the port, and the left and top of each.
  template <class Visit>
  void ForEachTile(Visit visit);

  SurfacePtr recording_;
  std::shared_ptr<RasterImage> image_;
  /// The whole drawing, once it had to be played back here.
  SurfacePtr drawn_;
  ColorProfilePtr profile_;
};

template <class Visit>
void RasterPort::ForEachTile(Visit visit) {
  cairo_surface_flush(recording_.get());
  if (FitsOneSurface()) {
    if (!drawn_) drawn_ = PlayBack(recording_.get(), 0, 0, image_->Width(), image_->Height());
    if (!drawn_) return Fail(GraphicsError::kOutOfMemory);
    visit(drawn_.get(), 0, 0);
    return;
  }
  for (std::uint32_t top = 0; top < image_->Height(); top += kTileSide) {
    for (std::uint32_t left = 0; left < image_->Width(); left += kTileSide) {
      const SurfacePtr tile =
          PlayBack(recording_.get(), left, top, std::min(kTileSide, image_->Width() - left),
                   std::min(kTileSide, image_->Height() - top));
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
  if (drawn_) {
    image_->TakeLater(std::move(drawn_));
  } else if (FitsOneSurface()) {
    cairo_surface_flush(recording_.get());
    const std::uint32_t width = image_->Width();
    const std::uint32_t height = image_->Height();
    image_->TakeLater([recording = recording_, width,
                       height] { return PlayBack(recording.get(), 0, 0, width, height); },
                      [recording = recording_, width](std::uint32_t top, std::uint32_t count) {
                        return PlayBack(recording.get(), 0, top, width, count);
                      });
  } else {
    ForEachTile([&](cairo_surface_t* tile, std::uint32_t left, std::uint32_t top) {
      image_->CopyFrom(tile, left, top);
    });
  }
  if (GetPendingError() != GraphicsError::kNone) return nullptr;
  if (profile_ && !ColorProfile::Of(*profile_).IsSrgb()) {
    ConvertFromSrgb(*image_, profile_);
    if (image_->Failed()) Fail(GraphicsError::kOutOfMemory);
    if (GetPendingError() != GraphicsError::kNone) return nullptr;
  }
  return image_;
}

SurfacePtr NewRecording(std::uint32_t width, std::uint32_t height) {
  if (std::max(width, height) > kMaxCoordinate) return nullptr;
  const cairo_rectangle_t extents{0, 0, double(width), double(height)};
  return OwnSurface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
}

}  // namespace

std::unique_ptr<PlexoRasterPort> NewRasterPort(std::uint32_t width, std::uint32_t height,
                                               bool alpha) {
  auto image = RasterImage::CreateRgb(width, height, alpha);
  SurfacePtr recording = image ? NewRecording(width, height) : nullptr;
  return recording ? std::make_unique<RasterPort>(std::move(recording), std::move(image)) : nullptr;
}

}  // namespace headless
