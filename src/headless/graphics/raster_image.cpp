#include "headless/graphics/raster_image.h"

#include <algorithm>
#include <utility>

#include "headless/graphics/huge_pages.h"
#include "headless/graphics/photographic_fraction.h"
#include "headless/graphics/pixel_unpacking.h"

namespace headless {
namespace {

/// From this share of photograph on, JPEG saves more than its artefacts in the rest cost.
constexpr double kSmoothShare = 0.2;

}  // namespace

RasterImage::RasterImage(std::uint32_t width, std::uint32_t height, const PixelFormat& format)
    : width_(width),
      height_(height),
      format_(format),
      rowSize_((width * format.BitsPerPixel() + kBitsPerByte - 1) / kBitsPerByte) {
  pixels_.rows.reset(new (std::nothrow) std::uint8_t[rowSize_ * height]);
}

std::shared_ptr<RasterImage> RasterImage::Create(std::uint32_t width, std::uint32_t height,
                                                 const PixelFormat& format) {
  const std::uint64_t pixels = std::uint64_t{width} * height;
  if (pixels == 0 || pixels > kMaxImagePixels) return nullptr;
  std::shared_ptr<RasterImage> image(new RasterImage(width, height, format));
  if (!image->pixels_.rows) return nullptr;
  PreferHugePages({image->pixels_.rows.get(), image->rowSize_ * height});
  return image;
}

std::shared_ptr<RasterImage> RasterImage::CreateRgb(std::uint32_t width, std::uint32_t height,
                                                    bool alpha) {
  return Create(
      width, height,
      {.colorSpace = NewBaseColorSpace(ColorFamily::kRgb, alpha), .premultiplied = alpha});
}

void RasterImage::CopyFrom(cairo_surface_t* surface, std::uint32_t left, std::uint32_t top) {
  {
    const std::lock_guard lock(pixels_.lock);
    MakeRows();
    ForgetDrawing();
  }
  const auto columns =
      std::min<std::uint32_t>(cairo_image_surface_get_width(surface), width_ - left);
  const auto rows = std::min<std::uint32_t>(cairo_image_surface_get_height(surface), height_ - top);
  const auto unpack = ColorSpace().hasAlpha ? UnpackWithAlpha : UnpackOnWhite;
  const std::size_t offset = std::size_t{left} * ColorSpace().NumComponents();
  for (std::uint32_t y = 0; y < rows; ++y) {
    unpack(SurfaceRow(surface, static_cast<int>(y)).data(), columns,
           &pixels_.rows[(top + y) * rowSize_ + offset]);
  }
}

void RasterImage::TakeLater(SurfacePtr surface) {
  TakeLater([surface = std::move(surface)] { return surface; });
}

void RasterImage::TakeLater(std::function<SurfacePtr()> draw, RowsDrawer drawRows) {
  const std::lock_guard lock(pixels_.lock);
  pixels_.share.reset();
  const bool opaque = !ColorSpace().hasAlpha;
  if (drawRows && opaque && SuitsBands(height_)) {
    pixels_.state = InBands{std::move(draw), DrawnBands(width_, height_, std::move(drawRows))};
  } else {
    pixels_.state = WholeToCome{std::move(draw)};
  }
  // Most such images are only ever read as drawn, and a page may wait a while for its worker.
  if (opaque) pixels_.rows.reset();
}

bool RasterImage::Failed() const {
  const std::lock_guard lock(pixels_.lock);
  MakeDrawing();
  return std::holds_alternative<FailedDrawing>(pixels_.state);
}

bool RasterImage::HasDrawnRows() const {
  const std::lock_guard lock(pixels_.lock);
  MakeDrawing();
  return std::holds_alternative<DrawnWhole>(pixels_.state) ||
         std::holds_alternative<InBands>(pixels_.state) ||
         std::holds_alternative<RowsOfBands>(pixels_.state);
}

DrawnBands::Band RasterImage::DrawnRows(std::uint32_t y) const {
  const std::lock_guard lock(pixels_.lock);
  MakeDrawing();
  if (auto* banded = std::get_if<InBands>(&pixels_.state)) {
    DrawnBands::Band band = banded->bands.At(y);
    if (!band.pixels) FailDrawing();
    return band;
  }
  if (auto* fromRows = std::get_if<RowsOfBands>(&pixels_.state)) return fromRows->bands.At(y);
  if (auto* whole = std::get_if<DrawnWhole>(&pixels_.state)) return {whole->pixels, 0};
  return {};
}

std::optional<double> RasterImage::KnownPhotographicShare() const {
  {
    const std::lock_guard lock(pixels_.lock);
    auto* banded = std::get_if<InBands>(&pixels_.state);
    if (pixels_.share || !banded) return pixels_.share;
    pixels_.share = banded->bands.PhotographicShare();
    if (pixels_.share) return pixels_.share;
  }
  // The patches could not be made on their own; the whole drawing tells.
  return ShareOfRows();
}

double RasterImage::ShareOfRows() const {
  const std::size_t pixelSize = ColorSpace().NumComponents();
  const double share = PhotographicFraction(width_, height_, [&](const PixelRect& part) {
    return Row(part.top).subspan(part.left * pixelSize, part.Width() * pixelSize);
  });
  const std::lock_guard lock(pixels_.lock);
  pixels_.share = share;
  return share;
}

std::span<std::uint8_t> RasterImage::Row(std::uint32_t y) {
  const std::lock_guard lock(pixels_.lock);
  MakeRows();
  ForgetDrawing();
  return {&pixels_.rows[y * rowSize_], rowSize_};
}

std::span<const std::uint8_t> RasterImage::Row(std::uint32_t y) const {
  const std::lock_guard lock(pixels_.lock);
  MakeRows();
  return {&pixels_.rows[y * rowSize_], rowSize_};
}

bool RasterImage::IsSmooth() const {
  if (format_.bitsPerComponent != kBitsPerByte) return false;
  // A drawing that is yet to be made may need only a few of its rows made.
  const std::optional<double> share = KnownPhotographicShare();
  return (share ? *share : ShareOfRows()) >= kSmoothShare;
}

}  // namespace headless
