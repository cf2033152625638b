#include "headless/workers/kept_fonts.h"

#include <cairo-ft.h>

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

bool BoolOf(const FcPattern* pattern, const char* name, bool fallback) {
  FcBool value = FcFalse;
  return FcPatternGetBool(pattern, name, 0, &value) == FcResultMatch ? value != FcFalse : fallback;
}

/// How FreeType is to load the glyphs of the file that `pattern` names, as Cairo reads it there.
int LoadFlagsOf(const FcPattern* pattern) {
  int flags = FT_LOAD_DEFAULT;
  if (!BoolOf(pattern, FC_EMBEDDED_BITMAP, false)) flags |= FT_LOAD_NO_BITMAP;
  if (BoolOf(pattern, FC_AUTOHINT, false)) flags |= FT_LOAD_FORCE_AUTOHINT;
  if (BoolOf(pattern, FC_VERTICAL_LAYOUT, false)) flags |= FT_LOAD_VERTICAL_LAYOUT;
  return flags;
}

/// One for the process: faces are only opened on the thread that records, and closed once no
/// thread draws any more.
FT_Library OwnLibrary() {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

const cairo_user_data_key_t kFaceKey{};

}  // namespace

KeptFonts::KeptFonts() : imageOptions_(cairo_font_options_create()) {
  const SurfacePtr image = NewImageSurface(CAIRO_FORMAT_ARGB32, 1, 1);
  if (image) cairo_surface_get_font_options(image.get(), imageOptions_);
}

KeptFonts::~KeptFonts() {
  for (cairo_scaled_font_t* font : fonts_) cairo_scaled_font_destroy(font);
  for (const auto& [key, face] : faces_) cairo_font_face_destroy(face);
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

cairo_font_face_t* KeptFonts::FaceOf(const FcPattern* pattern) {
  FcChar8* file = nullptr;
  int index = 0;
  if (!pattern || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file) {
    return nullptr;
  }
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  const bool bold = BoolOf(pattern, FC_EMBOLDEN, false);
  const int flags = LoadFlagsOf(pattern);
  const std::lock_guard lock(mutex_);
  auto key = std::make_tuple(std::string(reinterpret_cast<const char*>(file)), index, bold, flags);
  if (const auto known = faces_.find(key); known != faces_.end()) return known->second;

  FT_Face face = nullptr;
  if (!OwnLibrary() || FT_New_Face(OwnLibrary(), std::get<0>(key).c_str(), index, &face) != 0) {
    return nullptr;
  }
  cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(face, flags);
  // The face goes with the last reference to it, which is this one or Cairo's, once no thread
  // draws.
  if (cairo_font_face_set_user_data(made, &kFaceKey, face, [](void* ft) {
        FT_Done_Face(static_cast<FT_Face>(ft));
      }) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(made);
    FT_Done_Face(face);
    return nullptr;
  }
  if (bold) cairo_ft_font_face_set_synthesize(made, CAIRO_FT_SYNTHESIZE_BOLD);
  faces_.emplace(std::move(key), made);
  return made;
}

}  // namespace headless
