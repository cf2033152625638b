#include "headless/drawing/color_glyphs.h"

#include <fmt/core.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "headless/drawing/glyph_text.h"
#include "headless/drawing/hidden_text.h"
#include "headless/drawing/shown_text.h"

namespace headless {
namespace {

/// In the user's units. It keeps the clip off the edge of the glyph's picture.
constexpr TWReal kGroupMargin = 1;

TWReal ToPoints(int units) { return pango_units_to_double(units); }

/// Bytes that Cairo reads a few at a time.
struct Reader {
  std::string_view bytes;

  static cairo_status_t Read(void* self, unsigned char* into, unsigned length) {
    auto& reader = *static_cast<Reader*>(self);
    if (reader.bytes.size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(into, reader.bytes.data(), length);
    reader.bytes.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
  }
};

/// The glyph's picture at the largest size that the font has; null if it has none.
SurfacePtr PictureOf(hb_face_t* face, hb_codepoint_t glyph) {
  // A font that is asked for no size gives the largest.
  const std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> font(hb_font_create(face),
                                                                    hb_font_destroy);
  const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> png(
      hb_ot_color_glyph_reference_png(font.get(), glyph), hb_blob_destroy);
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(png.get(), &length);
  if (length == 0) return nullptr;
  Reader reader{{bytes, length}};
  return OwnSurface(cairo_image_surface_create_from_png_stream(&Reader::Read, &reader));
}

/// The file and face that the glyph comes from, and its number there.
std::optional<std::string> NameOf(PangoFont* font, PangoGlyph glyph) {
  if (!PANGO_IS_FC_FONT(font)) return std::nullopt;
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  FcChar8* file = nullptr;
  int face = 0;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(pattern, FC_INDEX, 0, &face);
  return fmt::format("glyph {} of {} {}", glyph, face, reinterpret_cast<const char*>(file));
}

/// Where the glyph's ink is, when it stands at `start` on the baseline at `baseline`.
TWRect InkOf(PangoFont* font, const PangoGlyphInfo& glyph, TWReal start, TWReal baseline) {
  PangoRectangle ink;
  pango_font_get_glyph_extents(font, glyph.glyph, &ink, nullptr);
  return TWRect::FromSize(start + ToPoints(glyph.geometry.x_offset + ink.x),
                          baseline + ToPoints(glyph.geometry.y_offset + ink.y),
                          ToPoints(std::max(ink.width, 0)), ToPoints(std::max(ink.height, 0)));
}

/// The glyph as Cairo draws it, in a group as large as its ink.
void ShowInGroup(cairo_t* cairo, PangoFont* font, PangoGlyphInfo glyph, TWReal start,
                 TWReal baseline, const TWRect& ink) {
  const CairoStateScope state(cairo);
  AddRectangle(cairo, ink.Inset(-kGroupMargin));
  cairo_clip(cairo);
  cairo_push_group(cairo);
  int cluster = 0;
  PangoGlyphString one{1, &glyph, &cluster, 1};
  cairo_move_to(cairo, start, baseline);
  pango_cairo_show_glyph_string(cairo, font, &one);
  cairo_pop_group_to_source(cairo);
  cairo_paint(cairo);
}

}  // namespace

bool HasColorGlyphs(PangoFont* font) {
  hb_font_t* shaper = pango_font_get_hb_font(font);
  if (!shaper) return false;
  hb_face_t* face = hb_font_get_face(shaper);
  return hb_ot_color_has_png(face) || hb_ot_color_has_layers(face);
}

void ShowColorGlyphsApart(CairoPort& port, const char* text, const GlyphRun& run) {
  PangoFont* font = run.glyphs->item->analysis.font;
  hb_face_t* face = hb_font_get_face(pango_font_get_hb_font(font));
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  const std::vector<TWReal> starts = GlyphStarts(run);
  for (const ShownCluster& cluster : ShownClusters(text, run)) {
    bool pictured = false;
    for (int index = cluster.firstGlyph; index < cluster.firstGlyph + cluster.glyphCount; ++index) {
      const PangoGlyphInfo& glyph = glyphs.glyphs[index];
      const TWRect ink = InkOf(font, glyph, starts[index], run.origin.y);
      if (ink.Width() <= 0 || ink.Height() <= 0) continue;
      const SurfacePtr picture = PictureOf(face, glyph.glyph);
      const std::optional<std::string> name = NameOf(font, glyph.glyph);
      if (picture && name && port.PaintColorGlyph(*name, picture.get(), ink)) {
        pictured = true;
      } else {
        ShowInGroup(port.Context(), font, glyph, starts[index], run.origin.y, ink);
      }
    }
    if (pictured) ShowHiddenCluster(port.Context(), cluster, run, starts);
  }
}

}  // namespace headless
