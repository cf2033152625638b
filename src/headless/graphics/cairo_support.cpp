/*
 * Makes Cairo surfaces and contexts that release themselves, stretches images onto them and cleans
 * text for them. Painting runs from `PaintScaled` through `PaintStretched` and
 * `SetStretchedSource` to `StretchOver` and `TryTransform`, the one place that sets a context's
 * matrix. A matrix refused there comes back as false, and `PaintStretched` then draws nothing.
 * Code that works on pixels directly goes through `SurfaceRow`, which takes each pixel as 32 bits.
 */
#include "headless/graphics/cairo_support.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

#include "headless/graphics/huge_pages.h"

namespace headless {
namespace {

// A zero, subnormal, infinite or NaN determinant is not normal, so one test covers them all. The
// sum of the offsets is infinite or NaN as soon as either of them is.
bool IsUsable(const TWMatrix& matrix) {
  return std::isnormal(matrix.a * matrix.d - matrix.b * matrix.c) &&
         std::isfinite(matrix.tx + matrix.ty);
}

/// A block of 32, and the last two code points of each plane.
bool IsNoncharacter(gunichar code) {
  // The mask drops the plane and the lowest bit: U+1FFFE and U+1FFFF both become 0xFFFE.
  return (code >= U'\uFDD0' && code <= U'\uFDEF') || (code & U'\uFFFE') == U'\uFFFE';
}

}  // namespace

int SurfaceSideFor(double pixels) {
  return static_cast<int>(std::clamp<double>(std::round(pixels), 1, kMaxSurfaceSide));
}

SurfacePtr OwnSurface(cairo_surface_t* surface) {
  // Ownership comes before the look at the status, so that a surface in error is released as well.
  SurfacePtr owned(surface, cairo_surface_destroy);
  return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS ? owned : nullptr;
}

SurfacePtr NewImageSurface(cairo_format_t format, std::int64_t width, std::int64_t height) {
  // This must come before the casts to int, which could turn a side of 2^32 + 1 into 1.
  if (width > kMaxSurfaceSide || height > kMaxSurfaceSide) return nullptr;
  SurfacePtr surface = OwnSurface(
      cairo_image_surface_create(format, static_cast<int>(width), static_cast<int>(height)));
  if (!surface) return nullptr;
  const std::size_t size = height * cairo_image_surface_get_stride(surface.get());
  PreferHugePages({cairo_image_surface_get_data(surface.get()), size});
  return surface;
}

ContextPtr NewContext(cairo_surface_t* surface) { return {cairo_create(surface), cairo_destroy}; }

std::span<std::uint32_t> SurfaceRow(cairo_surface_t* surface, int y) {
  // The stride counts bytes and may exceed four times the width, so rows are found by it and not
  // by the width. As a `ptrdiff_t` it also keeps `y * stride` from being worked out in int.
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface);
  return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) + y * stride),
          static_cast<std::size_t>(cairo_image_surface_get_width(surface))};
}

bool IsOpaque(cairo_surface_t* surface) {
  // The top byte of an RGB24 pixel is undefined, so the comparison below would mean nothing for
  // it.
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) return true;
  constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    // Alpha is the highest byte, so a pixel is below 0xFF000000 exactly when its alpha is below
    // 255, whatever its colours: 0xFEFFFFFF is, 0xFF000000 is not.
    if (std::ranges::min(SurfaceRow(surface, y)) < kOpaqueBlack) return false;
  }
  return true;
}

SurfacePtr ScaleSurface(cairo_surface_t* source, std::int64_t width, std::int64_t height,
                        cairo_filter_t filter) {
  const SurfacePtr scaled = NewImageSurface(cairo_image_surface_get_format(source), width, height);
  return scaled && PaintScaled(source, scaled.get(), filter) ? scaled : nullptr;
}

bool PaintScaled(cairo_surface_t* source, cairo_surface_t* target, cairo_filter_t filter) {
  const ContextPtr cairo = NewContext(target);
  PaintStretched(cairo.get(), source,
                 {0, 0, TWReal(cairo_image_surface_get_width(target)),
                  TWReal(cairo_image_surface_get_height(target))},
                 filter);
  // Cairo may hold drawing back until a flush, and callers read the pixels from memory. A context
  // keeps its first error, so one look at the end covers the calls before it.
  cairo_surface_flush(target);
  return cairo_status(cairo.get()) == CAIRO_STATUS_SUCCESS;
}

bool StretchOver(cairo_t* cairo, int width, int height, const TWRect& bounds) {
  // An image 200 wide over bounds from 50 to 150 is scaled by 0.5 and then moved by 50, so its
  // right edge lands on 100 + 50 = 150. A width or height of zero gives no finite scale, which
  // `TryTransform` refuses.
  const TWMatrix stretch = TWMatrix::Scaling(bounds.Width() / width, bounds.Height() / height);
  return TryTransform(cairo, stretch * TWMatrix::Translation(bounds.left, bounds.top));
}

bool SetStretchedSource(cairo_t* cairo, cairo_surface_t* image, const TWRect& bounds) {
  if (!StretchOver(cairo, cairo_image_surface_get_width(image),
                   cairo_image_surface_get_height(image), bounds)) {
    return false;
  }
  // Cairo fixes a source to the matrix in force when it is set, so the stretch has to come first.
  cairo_set_source_surface(cairo, image, 0, 0);
  return true;
}

void PaintStretched(cairo_t* cairo, cairo_surface_t* image, const TWRect& bounds,
                    cairo_filter_t filter) {
  const CairoStateScope state(cairo);
  if (!SetStretchedSource(cairo, image, bounds)) return;
  cairo_pattern_set_filter(cairo_get_source(cairo), filter);
  // Otherwise the filter would blend the outermost pixels with nothing.
  cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
  // The padded source has no edge of its own. This rectangle, in image pixels, is what keeps the
  // paint inside `bounds`.
  cairo_rectangle(cairo, 0, 0, cairo_image_surface_get_width(image),
                  cairo_image_surface_get_height(image));
  cairo_fill(cairo);
}

void AddRectangle(cairo_t* cairo, const TWRect& rect) {
  cairo_rectangle(cairo, rect.left, rect.top, rect.Width(), rect.Height());
}

TWMatrix CurrentMatrix(cairo_t* cairo) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cairo, &matrix);
  return {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
}

bool TryTransform(cairo_t* cairo, const TWMatrix& matrix) {
  const TWMatrix result = matrix * CurrentMatrix(cairo);
  if (!IsUsable(result)) return false;
  const cairo_matrix_t converted{result.a, result.b, result.c, result.d, result.tx, result.ty};
  cairo_set_matrix(cairo, &converted);
  return true;
}

std::string ToCairoText(WideView text) {
  const std::string bytes = ToUtf8(text);
  std::string accepted;
  // The end is told by the size, not by a terminator, so a zero character inside the text does not
  // cut it short.
  for (const char* at = bytes.data(); at < bytes.data() + bytes.size();) {
    const char* next = g_utf8_next_char(at);
    accepted += IsNoncharacter(g_utf8_get_char(at)) ? "\uFFFD" : std::string_view(at, next);
    at = next;
  }
  return accepted;
}

}  // namespace headless
