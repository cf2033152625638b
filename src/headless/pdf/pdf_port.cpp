#include "headless/pdf/pdf_port.h"

#include <cmath>

namespace headless {
namespace {

/// In points. It keeps the clip off the picture's edge.
constexpr TWReal kGroupMargin = 2;

}  // namespace

bool PdfPort::PaintImage(const LXFile& file, const TWRect& bounds, double width, double height) {
  const SurfacePtr image = images_.Get(file, width, height);
  if (!image) return false;
  PaintOnce(file.Canonical().Native(), image.get(), bounds);
  return true;
}

bool PdfPort::PaintColorGlyph(const std::string& name, cairo_surface_t* picture,
                              const TWRect& bounds) {
  const TWMatrix matrix = CurrentMatrix(Context());
  const SurfacePtr image =
      images_.GetGlyph(name, picture, bounds.Width() * std::hypot(matrix.a, matrix.b),
                       bounds.Height() * std::hypot(matrix.c, matrix.d));
  if (!image) return false;
  PaintOnce(name, image.get(), bounds);
  return true;
}

void PdfPort::PaintOnce(const std::string& name, cairo_surface_t* image, const TWRect& bounds) {
  // Neither padded nor used as a fill: Cairo would store new pixels, or a pattern, for each use.
  const CairoStateScope state(Context());
  // Cairo names a picture in the page's resources once for each use, and no dictionary may have a
  // key twice. A group has resources of its own.
  const bool again = !painted_.insert(name).second;
  if (again) {
    // The group is as large as the clip, and a viewer pays for all of it.
    ClipRect(bounds.Inset(-kGroupMargin));
    cairo_push_group(Context());
  }
  if (SetStretchedSource(Context(), image, bounds)) cairo_paint(Context());
  if (again) {
    cairo_pop_group_to_source(Context());
    cairo_paint(Context());
  }
}

}  // namespace headless
