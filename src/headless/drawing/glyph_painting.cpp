#include "headless/drawing/glyph_painting.h"

#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "headless/drawing/glyph_text.h"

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

/// Shows the glyphs with the characters that each stands for, so that a PDF maps every glyph to
/// text of its own. Pango hands Cairo its clusters whole, and Cairo gives the glyphs of a cluster
/// of several no text but what the font's character map says, which is none for a ligature or a
/// shaped form.
void ShowGlyphsWithText(cairo_t* cairo, const char* text, const GlyphRun& run, bool keepsText) {
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  // Pango draws a box of its own for a character that no font has.
  if (!keepsText || std::any_of(glyphs.glyphs, glyphs.glyphs + glyphs.num_glyphs,
                                [](const PangoGlyphInfo& glyph) {
                                  return (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
                                })) {
    pango_cairo_show_glyph_item(cairo, text, run.glyphs);
    return;
  }
  const std::vector<std::string> texts = TextOfGlyphs(text, *run.glyphs);
  std::string characters;
  std::vector<cairo_glyph_t> shown;
  std::vector<cairo_text_cluster_t> clusters;
  TWReal x = run.origin.x;
  for (int index = 0; index < glyphs.num_glyphs; ++index) {
    const PangoGlyphInfo& glyph = glyphs.glyphs[index];
    const TWReal start = std::exchange(x, x + ToPoints(glyph.geometry.width));
    if (glyph.glyph == PANGO_GLYPH_EMPTY) continue;
    shown.push_back({glyph.glyph, start + ToPoints(glyph.geometry.x_offset),
                     run.origin.y + ToPoints(glyph.geometry.y_offset)});
    clusters.push_back({static_cast<int>(texts[index].size()), 1});
    characters += texts[index];
  }
  if (shown.empty()) return;
  const CairoStateScope state(cairo);
  cairo_set_scaled_font(
      cairo, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.glyphs->item->analysis.font)));
  cairo_show_text_glyphs(cairo, characters.data(), static_cast<int>(characters.size()),
                         shown.data(), static_cast<int>(shown.size()), clusters.data(),
                         static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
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
    // Pixels keep no text, also when they are recorded first.
    ShowGlyphsWithText(
        cairo, text, run,
        port.KeepsText() && cairo_surface_has_show_text_glyphs(cairo_get_group_target(cairo)));
  }
  cairo_new_path(cairo);
}

}  // namespace headless
