#include "headless/workers/later_picture.h"

#include <cmath>

namespace headless {
namespace {

// A raster pattern's callbacks. Each copy of a pattern, such as the one that a recording keeps,
// holds a reference of its own, made and dropped on whichever thread records or plays back.

using Holder = std::shared_ptr<LaterPicture>;

Holder& HolderOf(void* data) { return *static_cast<Holder*>(data); }

cairo_surface_t* Acquire(cairo_pattern_t* /*pattern*/, void* data, cairo_surface_t* /*target*/,
                         const cairo_rectangle_int_t* /*extents*/) {
  const SurfacePtr pixels = HolderOf(data)->Pixels();
  return pixels ? cairo_surface_reference(pixels.get()) : nullptr;
}

void Release(cairo_pattern_t* /*pattern*/, void* /*data*/, cairo_surface_t* surface) {
  cairo_surface_destroy(surface);
}

cairo_status_t Copy(cairo_pattern_t* pattern, void* data, const cairo_pattern_t* /*other*/) {
  cairo_raster_source_pattern_set_callback_data(pattern, new Holder(HolderOf(data)));
  return CAIRO_STATUS_SUCCESS;
}

/// The picture never changes, so a recording may keep reading it.
cairo_status_t Snapshot(cairo_pattern_t* /*pattern*/, void* /*data*/) {
  return CAIRO_STATUS_SUCCESS;
}

void Finish(cairo_pattern_t* /*pattern*/, void* data) { delete &HolderOf(data); }

/// Null when Cairo is out of memory.
cairo_pattern_t* NewPattern(const Holder& picture) {
  auto holder = std::make_unique<Holder>(picture);
  cairo_pattern_t* pattern = cairo_pattern_create_raster_source(
      holder.get(), picture->Content(), picture->Width(), picture->Height());
  if (cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
    cairo_pattern_destroy(pattern);
    return nullptr;
  }
  // From here on the pattern's finish lets it go.
  static_cast<void>(holder.release());
  cairo_raster_source_pattern_set_acquire(pattern, Acquire, Release);
  cairo_raster_source_pattern_set_copy(pattern, Copy);
  cairo_raster_source_pattern_set_snapshot(pattern, Snapshot);
  cairo_raster_source_pattern_set_finish(pattern, Finish);
  return pattern;
}

/// The steps of the fixed-point numbers in which the picture is sampled: 16 bits of fraction.
constexpr double kSamplingSteps = 65536;

/// A picture enlarged further would change its size on the grid by more than a few hundredths of a
/// percent, or lose it altogether; it is sampled as Cairo has it.
constexpr double kLeastSnappedScale = 1.0 / 64;

double OnSamplingGrid(double value) {
  return std::nearbyint(value * kSamplingSteps) / kSamplingSteps;
}

/// The picture is sampled through the inverse of the context's matrix, in fixed-point numbers taken
/// from an origin that Cairo chooses by where the target begins. Off their grid, a band of a page
/// would sample it a little apart from the whole page, by up to a few levels. On the grid the
/// sampling is exact whatever the origin: the matrix is put there, exact at the whole pixel nearest
/// the picture's corner, so that its small error grows across the picture and not across the page.
void SampleOnGrid(cairo_t* cairo, cairo_pattern_t* pattern) {
  cairo_matrix_t toDevice;
  cairo_get_matrix(cairo, &toDevice);
  cairo_matrix_t toPicture = toDevice;
  if (cairo_matrix_invert(&toPicture) != CAIRO_STATUS_SUCCESS ||
      std::hypot(toPicture.xx, toPicture.yx) < kLeastSnappedScale ||
      std::hypot(toPicture.xy, toPicture.yy) < kLeastSnappedScale) {
    return;
  }
  const double cornerX = std::floor(toDevice.x0);
  const double cornerY = std::floor(toDevice.y0);
  double atX = cornerX;
  double atY = cornerY;
  cairo_matrix_transform_point(&toPicture, &atX, &atY);
  for (double* entry : {&toPicture.xx, &toPicture.yx, &toPicture.xy, &toPicture.yy}) {
    *entry = OnSamplingGrid(*entry);
  }
  toPicture.x0 = OnSamplingGrid(atX) - (toPicture.xx * cornerX + toPicture.xy * cornerY);
  toPicture.y0 = OnSamplingGrid(atY) - (toPicture.yx * cornerX + toPicture.yy * cornerY);
  // The pattern's matrix starts where the context's does.
  cairo_matrix_t fromUser;
  cairo_matrix_multiply(&fromUser, &toDevice, &toPicture);
  // One that the grid made flat would fail the pattern, and the page with it.
  cairo_matrix_t check = fromUser;
  if (cairo_matrix_invert(&check) == CAIRO_STATUS_SUCCESS) {
    cairo_pattern_set_matrix(pattern, &fromUser);
  }
}

}  // namespace

LaterPicture::LaterPicture(SurfacePtr pixels)
    : LaterPicture(cairo_image_surface_get_width(pixels.get()),
                   cairo_image_surface_get_height(pixels.get()),
                   cairo_surface_get_content(pixels.get()), [pixels] { return pixels; }) {}

SurfacePtr LaterPicture::Pixels() {
  std::call_once(once_, [&] {
    SurfacePtr made = std::exchange(make_, nullptr)();
    // A pattern of another size would be a fault in Cairo.
    if (made && cairo_image_surface_get_width(made.get()) == width_ &&
        cairo_image_surface_get_height(made.get()) == height_) {
      pixels_ = std::move(made);
    }
  });
  return pixels_;
}

void PaintLater(cairo_t* cairo, const std::shared_ptr<LaterPicture>& picture, const TWRect& bounds,
                cairo_filter_t filter) {
  const CairoStateScope state(cairo);
  if (!StretchOver(cairo, picture->Width(), picture->Height(), bounds)) return;
  cairo_pattern_t* pattern = NewPattern(picture);
  if (!pattern) return;
  cairo_pattern_set_filter(pattern, filter);
  SampleOnGrid(cairo, pattern);
  // Otherwise the filter would blend the outermost pixels with nothing.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(cairo, pattern);
  cairo_pattern_destroy(pattern);
  cairo_rectangle(cairo, 0, 0, picture->Width(), picture->Height());
  cairo_fill(cairo);
}

}  // namespace headless
