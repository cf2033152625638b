#include "headless/pdf/pdf_port.h"

namespace headless {

bool PdfPort::PaintImage(const LXFile& file, const TWRect& bounds, double width, double height) {
  const SurfacePtr image = images_.Get(file, width, height);
  if (!image) return false;
  // Neither padded nor used as a fill: Cairo would store new pixels, or a pattern, for each use.
  const CairoStateScope state(Context());
  if (SetStretchedSource(Context(), image.get(), bounds)) cairo_paint(Context());
  return true;
}

}  // namespace headless
