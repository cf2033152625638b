#include "headless/graphics/raster_image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "headless/graphics/huge_pages.h"
#include "headless/graphics/photographic_fraction.h"
#include "headless/graphics/pixel_unpacking.h"

namespace headless {
namespace {

/// From this share of photograph on, JPEG saves more than its artefacts in the rest cost.
constexpr double kSmoothShare = 0.2;

/// Pixman counts in 16 bits: a scaled source whose sampled area, filter included, reaches 32,768
/// pixels draws nothing at all. So an image is scaled in parts, none of whose sources is longer.
constexpr std::uint32_t kLongestScaledSource = 8192;
/// How many source pixels beyond those that a result pixel covers the filters may sample.
constexpr std::uint32_t kFilterReach = 2;

std::uint32_t Reach(double scale) {
  return static_cast<std::uint32_t>(std::ceil(scale)) + kFilterReach;
}

/// The side of a part of the result, of `side` pixels, at `scale` source pixels to one.
std::uint32_t ScaledTileSide(double scale, std::uint32_t side) {
  const double fits = (kLongestScaledSource - 2.0 * Reach(scale)) / scale;
  return std::clamp<std::uint32_t>(fits >= 1 ? static_cast<std::uint32_t>(fits) : 1, 1, side);
}

/// The source pixels `[first, last)` that the result's `[start, end)` samples, of `side` pixels.
std::pair<std::uint32_t, std::uint32_t> SampledSpan(std::uint32_t start, std::uint32_t end,
                                                    double scale, std::uint32_t side) {
  const double first = std::floor(start * scale) - Reach(scale);
  const double last = std::ceil(end * scale) + Reach(scale);
  return {static_cast<std::uint32_t>(std::max(first, 0.0)),
          static_cast<std::uint32_t>(std::min(last, double(side)))};
}

}  // namespace

RasterImage::RasterImage(std::uint32_t width, std::uint32_t height, const PixelFormat& format)
    : width_(width),
      height_(height),
      format_(format),
      rowSize_((width * format.BitsPerPixel() + kBitsPerByte - 1) / kBitsPerByte),
      bytes_(new (std::nothrow) std::uint8_t[rowSize_ * height]) {}

std::shared_ptr<RasterImage> RasterImage::Create(std::uint32_t width, std::uint32_t height,
                                                 const PixelFormat& format) {
  const std::uint64_t pixels = std::uint64_t{width} * height;
  if (pixels == 0 || pixels > kMaxImagePixels) return nullptr;
  std::shared_ptr<RasterImage> image(new RasterImage(width, height, format));
  if (!image->bytes_) return nullptr;
  PreferHugePages({image->bytes_.get(), image->rowSize_ * height});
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
    const std::lock_guard lock(pendingMutex_);
    Settle(true);
    ForgetDrawing();
  }
  const auto columns =
      std::min<std::uint32_t>(cairo_image_surface_get_width(surface), width_ - left);
  const auto rows = std::min<std::uint32_t>(cairo_image_surface_get_height(surface), height_ - top);
  const auto unpack = ColorSpace().hasAlpha ? UnpackWithAlpha : UnpackOnWhite;
  const std::size_t offset = std::size_t{left} * ColorSpace().NumComponents();
  for (std::uint32_t y = 0; y < rows; ++y) {
    unpack(SurfaceRow(surface, static_cast<int>(y)).data(), columns,
           &bytes_[(top + y) * rowSize_ + offset]);
  }
}

void RasterImage::TakeLater(SurfacePtr surface) {
  TakeLater([surface = std::move(surface)] { return surface; });
}

void RasterImage::TakeLater(std::function<SurfacePtr()> draw, RowsDrawer drawRows) {
  const std::lock_guard lock(pendingMutex_);
  pending_ = std::move(draw);
  bands_ = drawRows && !ColorSpace().hasAlpha
               ? std::make_unique<DrawnBands>(width_, height_, std::move(drawRows))
               : nullptr;
  failed_ = false;
  drawn_ = nullptr;
  share_.reset();
  rowsMade_ = !bands_;
  // Most such images are only ever read as drawn.
  if (bands_) bytes_.reset();
}

bool RasterImage::Failed() const {
  const std::lock_guard lock(pendingMutex_);
  if (!InBands()) Settle(false);
  return failed_;
}

DrawnBands::Band RasterImage::DrawnRows(std::uint32_t y) const {
  const std::lock_guard lock(pendingMutex_);
  if (InBands()) {
    DrawnBands::Band band = bands_->At(y);
    if (!band.pixels) FailDrawing();
    return band;
  }
  Settle(false);
  return drawn_ && !failed_ ? DrawnBands::Band{drawn_, 0} : DrawnBands::Band{};
}

std::optional<double> RasterImage::KnownPhotographicShare() const {
  {
    const std::lock_guard lock(pendingMutex_);
    if (share_ || !InBands()) return share_;
    share_ = bands_->PhotographicShare();
    if (share_) return share_;
  }
  // The patches would take so much of the drawing that it is made whole.
  return ShareOfRows();
}

double RasterImage::ShareOfRows() const {
  const std::size_t pixelSize = ColorSpace().NumComponents();
  const double share = PhotographicFraction(width_, height_, [&](const PixelRect& part) {
    return Row(part.top).subspan(part.left * pixelSize, part.Width() * pixelSize);
  });
  const std::lock_guard lock(pendingMutex_);
  share_ = share;
  return share;
}

std::span<std::uint8_t> RasterImage::Row(std::uint32_t y) {
  const std::lock_guard lock(pendingMutex_);
  Settle(true);
  ForgetDrawing();
  return {&bytes_[y * rowSize_], rowSize_};
}

std::span<const std::uint8_t> RasterImage::Row(std::uint32_t y) const {
  const std::lock_guard lock(pendingMutex_);
  Settle(true);
  return {&bytes_[y * rowSize_], rowSize_};
}

void RasterImage::KeepRows() {
  // Out of memory, this throws, as making the image would have failed.
  if (!bytes_) bytes_.reset(new std::uint8_t[rowSize_ * height_]);
}

void RasterImage::ForgetDrawing() {
  pending_ = nullptr;
  bands_ = nullptr;
  drawn_ = nullptr;
  share_.reset();
}

void RasterImage::RowsFromWholeDrawing() const {
  if (rowsMade_) return;
  auto& self = const_cast<RasterImage&>(*this);
  const SurfacePtr surface = pending_();
  if (!surface || cairo_image_surface_get_height(surface.get()) != int(height_) ||
      cairo_image_surface_get_width(surface.get()) != int(width_)) {
    return FailDrawing();
  }
  self.KeepRows();
  for (std::uint32_t y = 0; y < height_; ++y) {
    UnpackOnWhite(SurfaceRow(surface.get(), static_cast<int>(y)).data(), width_,
                  &self.bytes_[y * rowSize_]);
  }
  rowsMade_ = true;
  // From now on the drawn rows are these, which cost less than playing the bands back. Rows are
  // made so before anyone reads drawn ones, so each reader has the same pixels throughout.
  bands_ = std::make_unique<DrawnBands>(
      width_, height_,
      [this](std::uint32_t top, std::uint32_t count) { return BandOfRows(top, count); });
}

SurfacePtr RasterImage::BandOfRows(std::uint32_t top, std::uint32_t count) const {
  SurfacePtr band = NewImageSurface(CAIRO_FORMAT_ARGB32, width_, count);
  if (!band) return nullptr;
  for (std::uint32_t y = 0; y < count; ++y) {
    const std::uint8_t* in = &bytes_[(top + y) * rowSize_];
    for (std::uint32_t& pixel : SurfaceRow(band.get(), static_cast<int>(y))) {
      pixel = PackPixel(in[0], in[1], in[2], kFullSample);
      in += 3;
    }
  }
  cairo_surface_mark_dirty(band.get());
  return band;
}

void RasterImage::FailDrawing() const {
  auto& self = const_cast<RasterImage&>(*this);
  pending_ = nullptr;
  bands_ = nullptr;
  self.KeepRows();
  failed_ = true;
  rowsMade_ = true;
  std::fill_n(self.bytes_.get(), rowSize_ * height_, kFullSample);
}

void RasterImage::Settle(bool rows) const {
  // Only the pixels change, and nobody can read them before this returns.
  auto& self = const_cast<RasterImage&>(*this);
  if (InBands()) {
    if (rows) RowsFromWholeDrawing();
    return;
  }
  if (pending_) {
    // What the drawing holds goes with it, on this thread.
    SurfacePtr surface = std::exchange(pending_, nullptr)();
    if (!surface) return FailDrawing();
    const bool whole = cairo_image_surface_get_format(surface.get()) == CAIRO_FORMAT_ARGB32 &&
                       std::uint32_t(cairo_image_surface_get_width(surface.get())) == width_ &&
                       std::uint32_t(cairo_image_surface_get_height(surface.get())) == height_;
    if (!ColorSpace().hasAlpha && whole) {
      for (std::uint32_t y = 0; y < height_; ++y) {
        PutOnWhite(SurfaceRow(surface.get(), static_cast<int>(y)));
      }
      drawn_ = std::move(surface);
      rowsMade_ = false;
      // Most such images are only ever read as drawn.
      self.bytes_.reset();
    } else {
      self.KeepRows();
      const auto unpack = ColorSpace().hasAlpha ? UnpackWithAlpha : UnpackOnWhite;
      const auto rowCount =
          std::min<std::uint32_t>(cairo_image_surface_get_height(surface.get()), height_);
      const auto columns =
          std::min<std::uint32_t>(cairo_image_surface_get_width(surface.get()), width_);
      for (std::uint32_t y = 0; y < rowCount; ++y) {
        unpack(SurfaceRow(surface.get(), static_cast<int>(y)).data(), columns,
               &self.bytes_[y * rowSize_]);
      }
    }
  }
  if (rows && !rowsMade_) {
    self.KeepRows();
    for (std::uint32_t y = 0; y < height_; ++y) {
      UnpackOnWhite(SurfaceRow(drawn_.get(), static_cast<int>(y)).data(), width_,
                    &self.bytes_[y * rowSize_]);
    }
    rowsMade_ = true;
  }
}

SurfacePtr RasterImage::ToSurface(const PixelRect& part) const {
  SurfacePtr surface = NewImageSurface(CAIRO_FORMAT_ARGB32, part.Width(), part.Height());
  if (!surface) return nullptr;
  const bool hasAlpha = ColorSpace().hasAlpha;
  const std::size_t step = ColorSpace().NumComponents();
  for (std::uint32_t y = 0; y < part.Height(); ++y) {
    const std::uint8_t* in = Row(part.top + y).data() + part.left * step;
    for (std::uint32_t& pixel : SurfaceRow(surface.get(), static_cast<int>(y))) {
      const std::uint8_t alpha = hasAlpha ? in[3] : kFullSample;
      pixel = hasAlpha && !format_.premultiplied
                  ? PackPixel(Premultiply(in[0], alpha), Premultiply(in[1], alpha),
                              Premultiply(in[2], alpha), alpha)
                  : PackPixel(in[0], in[1], in[2], alpha);
      in += step;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

SurfacePtr RasterImage::ScalePart(const PixelRect& part, const ScaleFactors& scale,
                                  cairo_filter_t filter) const {
  const auto [left, right] = SampledSpan(part.left, part.right, scale.across, width_);
  const auto [top, bottom] = SampledSpan(part.top, part.bottom, scale.down, height_);
  const SurfacePtr source = ToSurface({left, top, right, bottom});
  if (!source) return nullptr;
  // The source's pixels lie where they do in the whole result, seen from the part's corner.
  const TWRect bounds{left / scale.across - part.left, top / scale.down - part.top,
                      right / scale.across - part.left, bottom / scale.down - part.top};
  const SurfacePtr scaled = NewImageSurface(CAIRO_FORMAT_ARGB32, part.Width(), part.Height());
  if (!scaled) return nullptr;
  const ContextPtr cairo = NewContext(scaled.get());
  PaintStretched(cairo.get(), source.get(), bounds, filter);
  cairo_surface_flush(scaled.get());
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // The cubic overshoots at edges, also beyond what alpha allows.
  for (std::uint32_t y = 0; y < part.Height(); ++y) {
    for (std::uint32_t& pixel : SurfaceRow(scaled.get(), static_cast<int>(y))) {
      const std::uint32_t alpha = pixel >> 24;
      const auto sample = [&](int shift) { return std::min(pixel >> shift & kFullSample, alpha); };
      if (alpha != kFullSample) pixel = PackPixel(sample(16), sample(8), sample(0), alpha);
    }
  }
  return scaled;
}

ImagePtr RasterImage::Resample(std::uint32_t width, std::uint32_t height, Resampling filter) const {
  if (ColorSpace().family != ColorFamily::kRgb) return nullptr;
  const auto result = CreateRgb(width, height, ColorSpace().hasAlpha);
  if (!result) return nullptr;

  // Cairo's best filter is a Catmull-Rom cubic, and its good one averages over each pixel's area.
  const cairo_filter_t cairoFilter =
      filter == Resampling::kBicubic ? CAIRO_FILTER_BEST : CAIRO_FILTER_GOOD;
  const ScaleFactors scale{double(width_) / width, double(height_) / height};
  const std::uint32_t tileWidth = ScaledTileSide(scale.across, width);
  const std::uint32_t tileHeight = ScaledTileSide(scale.down, height);
  for (std::uint32_t top = 0; top < height; top += tileHeight) {
    for (std::uint32_t left = 0; left < width; left += tileWidth) {
      const PixelRect part{left, top, std::min(width, left + tileWidth),
                           std::min(height, top + tileHeight)};
      const SurfacePtr scaled = ScalePart(part, scale, cairoFilter);
      if (!scaled) return nullptr;
      result->CopyFrom(scaled.get(), left, top);
    }
  }
  return result;
}

bool RasterImage::IsSmooth() const {
  if (format_.bitsPerComponent != kBitsPerByte) return false;
  // A drawing that is yet to be made may need only a few of its rows made.
  const std::optional<double> share = KnownPhotographicShare();
  return (share ? *share : ShareOfRows()) >= kSmoothShare;
}

}  // namespace headless
