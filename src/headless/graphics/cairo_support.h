#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/geometry.h"
#include "host/scope.h"
#include "host/wide_string.h"

namespace headless {

using SurfacePtr = std::shared_ptr<cairo_surface_t>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

/// The longest side that an image surface can have.
inline constexpr int kMaxSurfaceSide = 32767;
/// Cairo's coordinates have 23 bits before the point.
inline constexpr std::uint32_t kMaxCoordinate = 1 << 22;

/// The nearest side that an image surface can have.
int SurfaceSideFor(double pixels);

/// Takes over a reference. Null for a surface that is in error.
SurfacePtr OwnSurface(cairo_surface_t* surface);
/// Transparent or black. Null when it is too large.
SurfacePtr NewImageSurface(cairo_format_t format, std::int64_t width, std::int64_t height);
ContextPtr NewContext(cairo_surface_t* surface);

/// The pixels 0xaarrggbb, premultiplied, of one row of an image surface.
std::span<std::uint32_t> SurfaceRow(cairo_surface_t* surface, int y);
/// Many pictures have an alpha channel and make no use of it.
bool IsOpaque(cairo_surface_t* surface);
/// Covers `target`, an image surface, with `source` stretched over it. False when Cairo failed.
[[nodiscard]] bool PaintScaled(cairo_surface_t* source, cairo_surface_t* target,
                               cairo_filter_t filter);
/// A copy of an image surface at another size. Null when it cannot be made.
SurfacePtr ScaleSurface(cairo_surface_t* source, std::int64_t width, std::int64_t height,
                        cairo_filter_t filter);
/// Makes the pixels of an image of that size the context's units, as it lies stretched over
/// `bounds`. False, with nothing changed, as for `TryTransform`.
[[nodiscard]] bool StretchOver(cairo_t* cairo, int width, int height, const TWRect& bounds);
/// Makes an image surface the source, stretched over `bounds`, and its pixels the context's units.
/// False, with nothing changed, as for `TryTransform`.
[[nodiscard]] bool SetStretchedSource(cairo_t* cairo, cairo_surface_t* image, const TWRect& bounds);
/// Fills `bounds` with an image surface, stretched.
void PaintStretched(cairo_t* cairo, cairo_surface_t* image, const TWRect& bounds,
                    cairo_filter_t filter);
void AddRectangle(cairo_t* cairo, const TWRect& rect);
TWMatrix CurrentMatrix(cairo_t* cairo);
/// Transforms the context, unless the result would flatten the plane or leave the range of
/// numbers, which would put the context in error for good.
[[nodiscard]] bool TryTransform(cairo_t* cairo, const TWMatrix& matrix);

/// UTF-8, with the replacement character for each of Unicode's noncharacters: a single one of those
/// would make Cairo give up a whole PDF.
std::string ToCairoText(WideView text);

class [[nodiscard]] CairoStateScope : Pinned {
 public:
  explicit CairoStateScope(cairo_t* cairo) : cairo_(cairo) { cairo_save(cairo_); }
  ~CairoStateScope() { cairo_restore(cairo_); }

 private:
  cairo_t* cairo_;
};

}  // namespace headless
