#include "headless/drawing/glyph_painting.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "headless/drawing/color_glyphs.h"
#include "headless/drawing/hidden_text.h"
#include "headless/drawing/shown_text.h"

namespace headless {
namespace {

/// Whether Pango draws the glyph as a box of its own for a character that no font has.
bool IsBox(const PangoGlyphInfo& glyph) { return (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0; }

/// Whether Pango draws a box of its own for some character of the run.
bool HasBoxes(const GlyphRun& run) {
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  return std::any_of(glyphs.glyphs, glyphs.glyphs + glyphs.num_glyphs, IsBox);
}

/// Tells the port which scaled font the context will show the run's glyphs with: the one that
/// Cairo makes of Pango's for the context's transformation and surface.
void AnnounceFont(CairoPort& port, PangoFont* font) {
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  if (!scaled) return;
  cairo_t* cairo = port.Context();
  const CairoStateScope state(cairo);
  cairo_set_scaled_font(cairo, scaled);
  port.WillShowGlyphs(cairo_get_scaled_font(cairo));
}

/// The face that the port shows the font's glyphs in, in place of Pango's; null for Pango's.
cairo_font_face_t* FaceToShow(CairoPort& port, PangoFont* font) {
  return PANGO_IS_FC_FONT(font) ? port.FaceToShow(pango_fc_font_get_pattern(PANGO_FC_FONT(font)))
                                : nullptr;
}

/// Shows the run's glyphs in `face`, at the size, slant and options of Pango's font, where Pango
/// would show them in its font's own face, and tells the port of the font.
void ShowGlyphsInFace(CairoPort& port, cairo_font_face_t* face, const GlyphRun& run) {
  cairo_t* cairo = port.Context();
  cairo_scaled_font_t* pangos =
      pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.glyphs->item->analysis.font));
  if (!pangos) return;
  double left = 0;
  double baseline = 0;
  cairo_get_current_point(cairo, &left, &baseline);
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  std::vector<cairo_glyph_t> shown;
  shown.reserve(static_cast<std::size_t>(glyphs.num_glyphs));
  int advance = 0;
  for (const PangoGlyphInfo& glyph : std::span(glyphs.glyphs, glyphs.num_glyphs)) {
    // An empty glyph shows nothing, and a run with boxes for codes is shown another way.
    if (glyph.glyph != PANGO_GLYPH_EMPTY && (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0) {
      shown.push_back({glyph.glyph, left + double(advance + glyph.geometry.x_offset) / PANGO_SCALE,
                       baseline + double(glyph.geometry.y_offset) / PANGO_SCALE});
    }
    advance += glyph.geometry.width;
  }
  cairo_matrix_t matrix;
  cairo_scaled_font_get_font_matrix(pangos, &matrix);
  const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
      cairo_font_options_create(), cairo_font_options_destroy);
  cairo_scaled_font_get_font_options(pangos, options.get());
  const CairoStateScope state(cairo);
  cairo_set_font_face(cairo, face);
  cairo_set_font_matrix(cairo, &matrix);
  cairo_set_font_options(cairo, options.get());
  port.WillShowGlyphs(cairo_get_scaled_font(cairo));
  cairo_show_glyphs(cairo, shown.data(), static_cast<int>(shown.size()));
}

/// Shows the glyphs of `run` with the characters that they stand for, where `starts` says.
void ShowCharacters(cairo_t* cairo, const char* text, const GlyphRun& run,
                    const std::vector<TWReal>& starts) {
  const ShownText shown = ShowText(text, run, starts);
  if (!shown.glyphs.empty()) {
    const CairoStateScope state(cairo);
    cairo_set_scaled_font(
        cairo, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.glyphs->item->analysis.font)));
    cairo_show_text_glyphs(cairo, shown.characters.data(),
                           static_cast<int>(shown.characters.size()), shown.glyphs.data(),
                           static_cast<int>(shown.glyphs.size()), shown.clusters.data(),
                           static_cast<int>(shown.clusters.size()), cairo_text_cluster_flags_t{});
  }
  for (const GlyphCluster& cluster : shown.hidden) ShowHiddenCluster(cairo, cluster, run, starts);
}

using GlyphStringPtr = std::unique_ptr<PangoGlyphString, decltype(&pango_glyph_string_free)>;

/// Shows a run in which Pango draws boxes for codes. Pango draws their digits in glyphs of a font
/// of its own, which a reader would take for the text, so the clusters with boxes are filled as
/// outlines and their characters go on hidden glyphs, and the other clusters keep their text.
void ShowCharactersAndBoxes(cairo_t* cairo, const char* text, const GlyphRun& run) {
  const std::vector<TWReal> starts = GlyphStarts(run);
  const PangoGlyphString& glyphs = *run.glyphs->glyphs;
  const GlyphStringPtr boxes(pango_glyph_string_copy(run.glyphs->glyphs), pango_glyph_string_free);
  const GlyphStringPtr others(pango_glyph_string_copy(run.glyphs->glyphs), pango_glyph_string_free);
  std::vector<GlyphCluster> boxed;
  for (const ShownCluster& cluster : ShownClusters(text, run)) {
    const std::span<const PangoGlyphInfo> own(glyphs.glyphs + cluster.firstGlyph,
                                              static_cast<std::size_t>(cluster.glyphCount));
    const bool hasBox = std::ranges::any_of(own, IsBox);
    PangoGlyphString& without = hasBox ? *others : *boxes;
    for (int index = cluster.firstGlyph; index < cluster.firstGlyph + cluster.glyphCount; ++index) {
      without.glyphs[index].glyph = PANGO_GLYPH_EMPTY;
    }
    if (hasBox) boxed.push_back(cluster);
  }
  cairo_move_to(cairo, run.origin.x, run.origin.y);
  pango_cairo_glyph_string_path(cairo, run.glyphs->item->analysis.font, boxes.get());
  cairo_fill(cairo);
  PangoGlyphItem shownItem = *run.glyphs;
  shownItem.glyphs = others.get();
  GlyphRun shownRun = run;
  shownRun.glyphs = &shownItem;
  ShowCharacters(cairo, text, shownRun, starts);
  for (const GlyphCluster& cluster : boxed) ShowHiddenCluster(cairo, cluster, run, starts);
}

void ShowGlyphsWithText(cairo_t* cairo, const char* text, const GlyphRun& run, bool keepsText) {
  if (!keepsText) {
    // Pango would find the characters of each cluster, and a recording would keep them, for
    // pixels that never show them.
    pango_cairo_show_glyph_string(cairo, run.glyphs->item->analysis.font, run.glyphs->glyphs);
  } else if (HasBoxes(run)) {
    ShowCharactersAndBoxes(cairo, text, run);
  } else {
    ShowCharacters(cairo, text, run, GlyphStarts(run));
  }
}

/// Colour glyphs have colours of their own, and take only the transparency of the run's colour, as
/// a browser shows them.
void ShowColorGlyphs(CairoPort& port, cairo_font_face_t* face, const char* text,
                     const GlyphRun& run) {
  cairo_t* cairo = port.Context();
  const bool translucent = run.color.alpha < Color::kOpaque;
  if (translucent) cairo_push_group(cairo);
  if (face && !HasBoxes(run)) {
    ShowGlyphsInFace(port, face, run);
  } else {
    AnnounceFont(port, run.glyphs->item->analysis.font);
    if (port.GroupsColorGlyphs()) {
      ShowColorGlyphsApart(port, text, run);
    } else {
      pango_cairo_show_glyph_item(cairo, text, run.glyphs);
    }
  }
  if (!translucent) return;
  cairo_pop_group_to_source(cairo);
  cairo_paint_with_alpha(cairo, double(run.color.alpha) / Color::kOpaque);
}

}  // namespace

void PaintGlyphRun(CairoPort& port, const char* text, const GlyphRun& run, double scale) {
  cairo_t* cairo = port.Context();
  const bool smooth = (port.GetOptions() & kAntialiasTextOption) != 0;
  PangoFont* font = run.glyphs->item->analysis.font;
  cairo_move_to(cairo, run.origin.x, run.origin.y);
  cairo_font_face_t* face = FaceToShow(port, font);
  if (HasColorGlyphs(font)) {
    ShowColorGlyphs(port, face, text, run);
  } else if (!smooth || port.DrawsTypeAsOutlines(run.size * scale) ||
             (!port.ShowsBoxesAsGlyphs() && HasBoxes(run))) {
    // Glyphs are always smooth.
    pango_cairo_glyph_string_path(cairo, font, run.glyphs->glyphs);
    cairo_fill(cairo);
  } else if (face) {
    ShowGlyphsInFace(port, face, run);
  } else {
    AnnounceFont(port, font);
    // Pixels keep no text, also when they are recorded first.
    ShowGlyphsWithText(
        cairo, text, run,
        port.KeepsText() && cairo_surface_has_show_text_glyphs(cairo_get_group_target(cairo)));
  }
  cairo_new_path(cairo);
}

}  // namespace headless
