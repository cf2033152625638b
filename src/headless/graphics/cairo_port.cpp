/*
 * Carries out a port's clipping, transforms, groups and image drawing on a Cairo context. Images
 * are measured under the current matrix first, so that the cache is asked for a size that suits
 * the surface. Failures that Cairo does not keep itself go into `error_`, and `GetPendingError`
 * joins the two.
 */
#include "headless/graphics/cairo_port.h"

#include <algorithm>
#include <cmath>

#include "headless/graphics/image_cache.h"

namespace headless {
namespace {

/// An image that covers less of a pixel than this leaves no trace, and is beyond Cairo's numbers.
constexpr double kSmallestVisibleSide = 1.0 / 16;

}  // namespace

CairoPort::CairoPort(cairo_surface_t* surface) : cairo_(NewContext(surface)) {}

bool CairoPort::DrawImage(const LXFile& file, const TWRect& bounds) {
  const TWMatrix matrix = CurrentMatrix(Context());
  // The length of the transformed side, which also holds under rotation: with a = 0 and b = 2, a
  // width of 10 comes out as 20.
  const double width = bounds.Width() * std::hypot(matrix.a, matrix.b);
  const double height = bounds.Height() * std::hypot(matrix.c, matrix.d);
  // Too small to see counts as drawn, so at a scale of 0.01 a side of 5 gives 0.05, below 0.0625,
  // and the file is not even looked for. The negated comparison also catches a NaN width.
  if (!(std::min(width, height) >= kSmallestVisibleSide)) return true;
  return PaintImage(file, bounds, width, height);
}

bool CairoPort::PaintImage(const LXFile& file, const TWRect& bounds, double width, double height) {
  auto& cache = host::Service<ImageCache>();
  const ImageSize needed{SurfaceSideFor(width), SurfaceSideFor(height)};
  const cairo_filter_t filter =
      options_ & kSmoothImagesOption ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST;
  // A recording is played back later, perhaps on a worker.
  if (cairo_surface_get_type(cairo_get_target(Context())) == CAIRO_SURFACE_TYPE_RECORDING) {
    const auto picture = cache.GetLater(file, needed);
    if (picture) PaintLater(Context(), picture, bounds, filter);
    return picture != nullptr;
  }
  const SurfacePtr image = cache.Get(file, needed);
  if (image) PaintStretched(Context(), image.get(), bounds, filter);
  return image != nullptr;
}

void CairoPort::Concat(const TWMatrix& matrix) {
  if (!TryTransform(Context(), matrix)) Fail(GraphicsError::kInvalidRequest);
}

void CairoPort::ClipPath(const PlexoPath& path) {
  for (std::size_t index = 0; index < path.size(); ++index) {
    const auto [code, x, y] = path[index];
    if (code == PathCode::kMove) {
      cairo_move_to(Context(), x, y);
    } else if (code == PathCode::kClose) {
      cairo_close_path(Context());
    } else if (code == PathCode::kCurve && index + 2 < path.size()) {
      // A curve takes three elements in a row: this one and the next two. With fewer than two left
      // it falls through to a plain line.
      const PathElement& second = path[++index];
      const PathElement& end = path[++index];
      cairo_curve_to(Context(), x, y, second.x, second.y, end.x, end.y);
    } else {
      cairo_line_to(Context(), x, y);
    }
  }
  cairo_clip(Context());
}

void CairoPort::ClipRect(const TWRect& rect) {
  AddRectangle(Context(), rect);
  cairo_clip(Context());
}

void CairoPort::BeginRegion(const TWRect& area) {
  Save();
  ClipRect(area);
  // Drawing goes to a group until `EndRegion` paints it as one, so the two must be paired, with
  // saves and restores balanced between them.
  cairo_push_group(Context());
}

void CairoPort::EndRegion() {
  cairo_pop_group_to_source(Context());
  cairo_paint(Context());
  Restore();
}

// An error of the context hides `error_`, which shows only while Cairo reports success; reading
// clears neither.
GraphicsError CairoPort::GetPendingError() const {
  switch (cairo_status(Context())) {
    case CAIRO_STATUS_SUCCESS:
      return error_;
    case CAIRO_STATUS_NO_MEMORY:
      return GraphicsError::kOutOfMemory;
    default:
      return GraphicsError::kInvalidRequest;
  }
}

void CairoPort::SetOptions(std::uint32_t options) {
  options_ = options;
  cairo_set_antialias(
      Context(), options & kAntialiasArtOption ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

}  // namespace headless
