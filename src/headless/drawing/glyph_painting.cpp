#include "headless/drawing/glyph_painting.h"

#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <utility>

namespace headless {
namespace {

/// In the user's units. It keeps the clip off the edge of the glyph's picture.
constexpr TWReal kGroupMargin = 1;

/// Whether the font draws its glyphs in colours of their own: as pictures, or in coloured layers.
bool HasColorGlyphs(PangoFont* font) {
  hb_font_t* shaper = pango_font_get_hb_font(font);
  if (!shaper) return false;
  hb_face_t* face = hb_font_get_face(shaper);
  return hb_ot_color_has_png(face) || hb_ot_color_has_layers(face);
}

TWReal ToPoints(int units) { return pango_units_to_double(units); }

/// Each glyph in a group that is as large as its picture, at the glyph's place on the baseline.
void ShowGlyphsApart(cairo_t* cairo, const GlyphRun& run) {
  PangoFont* font = run.glyphs->item->analysis.font;
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  TWReal x = run.origin.x;
  for (int index = 0; index < glyphs.num_glyphs; ++index) {
    PangoGlyphInfo glyph = glyphs.glyphs[index];
    const TWReal start = std::exchange(x, x + ToPoints(glyph.geometry.width));
    PangoRectangle ink;
    pango_font_get_glyph_extents(font, glyph.glyph, &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) continue;

    const CairoStateScope state(cairo);
    const TWRect picture =
        TWRect::FromSize(start + ToPoints(glyph.geometry.x_offset + ink.x),
                         run.origin.y + ToPoints(glyph.geometry.y_offset + ink.y),
                         ToPoints(ink.width), ToPoints(ink.height));
    AddRectangle(cairo, picture.Inset(-kGroupMargin));
    cairo_clip(cairo);
    cairo_push_group(cairo);
    int cluster = 0;
    PangoGlyphString one{1, &glyph, &cluster, 1};
    cairo_move_to(cairo, start, run.origin.y);
    pango_cairo_show_glyph_string(cairo, font, &one);
    cairo_pop_group_to_source(cairo);
    cairo_paint(cairo);
  }
}

}  // namespace

void PaintGlyphRun(CairoPort& port, const char* text, const GlyphRun& run, double scale) {
  cairo_t* cairo = port.Context();
  const bool smooth = (port.GetOptions() & kAntialiasTextOption) != 0;
  PangoFont* font = run.glyphs->item->analysis.font;
  cairo_move_to(cairo, run.origin.x, run.origin.y);
  if (HasColorGlyphs(font)) {
    if (port.GroupsColorGlyphs()) {
      ShowGlyphsApart(cairo, run);
    } else {
      pango_cairo_show_glyph_item(cairo, text, run.glyphs);
    }
  } else if (!smooth || port.DrawsTypeAsOutlines(run.size * scale)) {
    // Glyphs are always smooth.
    pango_cairo_glyph_string_path(cairo, font, run.glyphs->glyphs);
    cairo_fill(cairo);
  } else {
    pango_cairo_show_glyph_item(cairo, text, run.glyphs);
  }
  cairo_new_path(cairo);
}

}  // namespace headless
