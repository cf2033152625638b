#include "headless/workers/kept_fonts.h"

#include <memory>

#include "headless/graphics/cairo_support.h"

namespace headless {
namespace {

using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)>;

FontOptionsPtr OptionsOf(cairo_scaled_font_t* font) {
  FontOptionsPtr options(cairo_font_options_create(), &cairo_font_options_destroy);
  cairo_scaled_font_get_font_options(font, options.get());
  return options;
}

}  // namespace

KeptFonts::KeptFonts() : imageOptions_(cairo_font_options_create()) {
  const SurfacePtr image = NewImageSurface(CAIRO_FORMAT_ARGB32, 1, 1);
  if (image) cairo_surface_get_font_options(image.get(), imageOptions_);
}

KeptFonts::~KeptFonts() {
  for (cairo_scaled_font_t* font : fonts_) cairo_scaled_font_destroy(font);
  cairo_font_options_destroy(imageOptions_);
}

void KeptFonts::Keep(cairo_scaled_font_t* font) {
  if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return;
  const std::lock_guard lock(mutex_);
  if (!fonts_.insert(font).second) return;
  cairo_scaled_font_reference(font);

  // A playback in place, as of a whole page, asks for the same font with the options of the image
  // surface merged into its own, the way Cairo does it. One that is only shifted, as a band is,
  // shows the recorded font itself.
  FontOptionsPtr options(cairo_font_options_copy(imageOptions_), &cairo_font_options_destroy);
  cairo_font_options_merge(options.get(), OptionsOf(font).get());
  cairo_matrix_t matrix;
  cairo_matrix_t ctm;
  cairo_scaled_font_get_font_matrix(font, &matrix);
  cairo_scaled_font_get_ctm(font, &ctm);
  cairo_scaled_font_t* shown =
      cairo_scaled_font_create(cairo_scaled_font_get_font_face(font), &matrix, &ctm, options.get());
  if (!fonts_.insert(shown).second) cairo_scaled_font_destroy(shown);
}

}  // namespace headless
