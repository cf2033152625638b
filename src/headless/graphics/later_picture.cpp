#include "headless/graphics/later_picture.h"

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
  // Otherwise the filter would blend the outermost pixels with nothing.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(cairo, pattern);
  cairo_pattern_destroy(pattern);
  cairo_rectangle(cairo, 0, 0, picture->Width(), picture->Height());
  cairo_fill(cairo);
}

}  // namespace headless
