// How a `RasterImage` is resampled.

#include <algorithm>
#include <cmath>
#include <utility>

#include "headless/graphics/pixel_unpacking.h"
#include "headless/graphics/raster_image.h"

namespace headless {
namespace {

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

}  // namespace headless
