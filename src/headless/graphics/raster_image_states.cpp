// How the pixels of a `RasterImage` are made, from one state to the next. Each function here
// wants the image's lock held.

#include <algorithm>
#include <utility>

#include "headless/graphics/pixel_unpacking.h"
#include "headless/graphics/raster_image.h"

namespace headless {
namespace {

bool IsWholeSurface(cairo_surface_t* surface, std::uint32_t width, std::uint32_t height) {
  return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 &&
         std::uint32_t(cairo_image_surface_get_width(surface)) == width &&
         std::uint32_t(cairo_image_surface_get_height(surface)) == height;
}

}  // namespace

void RasterImage::KeepRows() const {
  // Out of memory, this throws, as making the image would have failed.
  if (!pixels_.rows) pixels_.rows.reset(new std::uint8_t[rowSize_ * height_]);
}

void RasterImage::ForgetDrawing() {
  // A failure is told until the next drawing comes, also once its white rows were changed.
  if (!std::holds_alternative<FailedDrawing>(pixels_.state)) pixels_.state = OwnRows{};
  pixels_.share.reset();
}

void RasterImage::FailDrawing() const {
  KeepRows();
  std::fill_n(pixels_.rows.get(), rowSize_ * height_, kFullSample);
  pixels_.state = FailedDrawing{};
}

void RasterImage::MakeDrawing() const {
  auto* toCome = std::get_if<WholeToCome>(&pixels_.state);
  if (!toCome) return;
  // What the drawing holds goes with it, on this thread.
  const SurfacePtr surface = std::exchange(toCome->draw, nullptr)();
  if (!surface) return FailDrawing();
  if (!ColorSpace().hasAlpha && IsWholeSurface(surface.get(), width_, height_)) {
    for (std::uint32_t y = 0; y < height_; ++y) {
      PutOnWhite(SurfaceRow(surface.get(), static_cast<int>(y)));
    }
    pixels_.state = DrawnWhole{surface};
    // Most such images are only ever read as drawn.
    pixels_.rows.reset();
    return;
  }
  KeepRows();
  const auto unpack = ColorSpace().hasAlpha ? UnpackWithAlpha : UnpackOnWhite;
  const auto rowCount =
      std::min<std::uint32_t>(cairo_image_surface_get_height(surface.get()), height_);
  const auto columns =
      std::min<std::uint32_t>(cairo_image_surface_get_width(surface.get()), width_);
  for (std::uint32_t y = 0; y < rowCount; ++y) {
    unpack(SurfaceRow(surface.get(), static_cast<int>(y)).data(), columns,
           &pixels_.rows[y * rowSize_]);
  }
  pixels_.state = OwnRows{};
}

void RasterImage::MakeRows() const {
  MakeDrawing();
  if (std::holds_alternative<InBands>(pixels_.state)) return RowsFromWholeDrawing();
  auto* whole = std::get_if<DrawnWhole>(&pixels_.state);
  if (!whole || whole->rowsMade) return;
  KeepRows();
  for (std::uint32_t y = 0; y < height_; ++y) {
    UnpackOnWhite(SurfaceRow(whole->pixels.get(), static_cast<int>(y)).data(), width_,
                  &pixels_.rows[y * rowSize_]);
  }
  whole->rowsMade = true;
}

void RasterImage::RowsFromWholeDrawing() const {
  auto& banded = std::get<InBands>(pixels_.state);
  const SurfacePtr surface = std::exchange(banded.whole, nullptr)();
  if (!surface || !IsWholeSurface(surface.get(), width_, height_)) return FailDrawing();
  KeepRows();
  for (std::uint32_t y = 0; y < height_; ++y) {
    UnpackOnWhite(SurfaceRow(surface.get(), static_cast<int>(y)).data(), width_,
                  &pixels_.rows[y * rowSize_]);
  }
  // From now on the drawn rows are these, which cost less than playing the bands back. Rows are
  // made so before anyone reads drawn ones, so each reader has the same pixels throughout.
  pixels_.state =
      RowsOfBands{DrawnBands(width_, height_, [this](std::uint32_t top, std::uint32_t count) {
        return BandOfRows(top, count);
      })};
}

SurfacePtr RasterImage::BandOfRows(std::uint32_t top, std::uint32_t count) const {
  SurfacePtr band = NewImageSurface(CAIRO_FORMAT_ARGB32, width_, count);
  if (!band) return nullptr;
  for (std::uint32_t y = 0; y < count; ++y) {
    const std::uint8_t* in = &pixels_.rows[(top + y) * rowSize_];
    for (std::uint32_t& pixel : SurfaceRow(band.get(), static_cast<int>(y))) {
      pixel = PackPixel(in[0], in[1], in[2], kFullSample);
      in += 3;
    }
  }
  cairo_surface_mark_dirty(band.get());
  return band;
}

}  // namespace headless
