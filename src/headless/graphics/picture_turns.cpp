/*
 * Makes the shown picture by going through the pixels of the result and fetching each from the
 * stored place that it maps back to, so that none is left unset or written twice. The mapping
 * takes the stored width and height throughout, even where the result has its sides swapped. The
 * pixels are copied whole, as 32-bit numbers, so the samples in them don't matter here.
 */
#include "headless/graphics/picture_turns.h"

namespace headless {
namespace {

struct Point {
  int x = 0;
  int y = 0;
};

/// Where in the stored picture of that size the pixel at `shown` comes from.
Point StoredPoint(PictureOrientation orientation, Point shown, int width, int height) {
  const auto [x, y] = shown;
  switch (orientation) {
    case PictureOrientation::kUpright:
      return {x, y};
    case PictureOrientation::kMirrored:
      return {width - 1 - x, y};
    case PictureOrientation::kUpsideDown:
      return {width - 1 - x, height - 1 - y};
    case PictureOrientation::kUpsideDownMirrored:
      return {x, height - 1 - y};
    case PictureOrientation::kTransposed:
      return {y, x};
    // A stored picture 3 wide and 2 high is shown 2 wide and 3 high: (0, 0) comes from the stored
    // bottom left, (0, 1), and (1, 0) from (0, 0).
    case PictureOrientation::kTurnedRight:
      return {y, height - 1 - x};
    case PictureOrientation::kTransverse:
      return {width - 1 - y, height - 1 - x};
    case PictureOrientation::kTurnedLeft:
      return {width - 1 - y, x};
  }
  return {x, y};
}

}  // namespace

SurfacePtr TurnUpright(const SurfacePtr& stored, PictureOrientation orientation) {
  if (orientation == PictureOrientation::kUpright) return stored;
  const int width = cairo_image_surface_get_width(stored.get());
  const int height = cairo_image_surface_get_height(stored.get());
  const bool swaps = SwapsSides(orientation);
  SurfacePtr shown = NewImageSurface(cairo_image_surface_get_format(stored.get()),
                                     swaps ? height : width, swaps ? width : height);
  if (!shown) return nullptr;
  cairo_surface_flush(stored.get());
  const unsigned char* pixels = cairo_image_surface_get_data(stored.get());
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(stored.get());
  for (int y = 0; y < cairo_image_surface_get_height(shown.get()); ++y) {
    const std::span<std::uint32_t> row = SurfaceRow(shown.get(), y);
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      const Point from = StoredPoint(orientation, {x, y}, width, height);
      // The stride counts bytes, so it is applied before the cast to pixels.
      row[x] = reinterpret_cast<const std::uint32_t*>(pixels + from.y * stride)[from.x];
    }
  }
  cairo_surface_mark_dirty(shown.get());
  return shown;
}

}  // namespace headless
