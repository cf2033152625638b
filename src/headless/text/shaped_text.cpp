#include "headless/text/shaped_text.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "headless/graphics/cairo_support.h"
#include "headless/text/font_files.h"
#include "headless/text/justified_lines.h"
#include "host/view_port.h"

namespace headless {
namespace {

// Pango counts 1024ths of a point in 32 bits.
constexpr TWReal kLongestLength = 500'000;

constexpr char kObjectReplacementCharacter[] = "\uFFFC";

int ToUnits(TWReal length) {
  return pango_units_from_double(std::clamp<TWReal>(length, 0, kLongestLength));
}

/// Without hinting or rounding, so that lines break alike at every resolution and in every medium.
GObjectPtr<PangoContext> NewContext() {
  WatchFontConfiguration();
  GObjectPtr<PangoContext> context(
      pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref);
  const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
      cairo_font_options_create(), cairo_font_options_destroy);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_cairo_context_set_resolution(context.get(), kPointsPerInch);
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  // The user's locale must not choose the fonts.
  pango_context_set_language(context.get(), pango_language_from_string("en"));
  return context;
}

using FontPtr = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

FontPtr DescribeFont(const TextStyle& style) {
  FontPtr font(pango_font_description_new(), pango_font_description_free);
  const std::string families = ToUtf8(style.font + u',' + TextStyle{}.font);
  pango_font_description_set_family(font.get(), families.c_str());
  pango_font_description_set_absolute_size(font.get(), ToUnits(style.size));
  if (style.bold) pango_font_description_set_weight(font.get(), PANGO_WEIGHT_BOLD);
  if (style.italic) pango_font_description_set_style(font.get(), PANGO_STYLE_ITALIC);
  return font;
}

/// Each run has a font of its own, even one that is equal to its neighbour's, so Pango starts an
/// item at every run, and no run of glyphs has two colours: the drawing takes a run's colour from
/// the text. Colours given to Pango would cost time that grows with the square of the runs, for it
/// walks all of them from the first for each run of glyphs that it lays out.
std::vector<PangoAttribute*> NewAttributes(const TextRun& run,
                                           const std::vector<TWRect>& anchorBoxes) {
  std::vector<PangoAttribute*> attributes = {
      pango_attr_font_desc_new(DescribeFont(run.style).get())};
  if (run.item) {
    const TWRect& box = anchorBoxes[*run.item];
    const PangoRectangle room{0, -ToUnits(box.Height()), ToUnits(box.Width()),
                              ToUnits(box.Height())};
    attributes.push_back(pango_attr_shape_new(&room, &room));
  }
  return attributes;
}

void SetRuns(ShapedText& shaped, const Text& text, const std::vector<TWRect>& anchorBoxes) {
  const std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)> list(
      pango_attr_list_new(), pango_attr_list_unref);
  std::string bytes;
  for (const TextRun& run : text.runs) {
    shaped.runStarts.push_back(static_cast<int>(bytes.size()));
    bytes += run.item ? kObjectReplacementCharacter : ToCairoText(run.text);
    for (PangoAttribute* attribute : NewAttributes(run, anchorBoxes)) {
      attribute->start_index = shaped.runStarts.back();
      attribute->end_index = static_cast<guint>(bytes.size());
      pango_attr_list_insert(list.get(), attribute);
    }
  }
  shaped.runStarts.push_back(static_cast<int>(bytes.size()));
  std::ranges::replace(bytes, '\0', ' ');
  pango_layout_set_text(shaped.layout.get(), bytes.data(), shaped.runStarts.back());
  pango_layout_set_attributes(shaped.layout.get(), list.get());
}

PangoAlignment ToPango(Text::Alignment alignment) {
  if (alignment == Text::Alignment::kCenter) return PANGO_ALIGN_CENTER;
  return alignment == Text::Alignment::kRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
}

}  // namespace

std::size_t ShapedText::RunAt(int byte) const {
  return std::upper_bound(runStarts.begin(), runStarts.end() - 1, byte) - runStarts.begin() - 1;
}

ShapedText ShapeText(const Text& text, TWReal width, const std::vector<TWRect>& anchorBoxes) {
  ShapedText shaped;
  shaped.layout.reset(pango_layout_new(NewContext().get()));
  PangoLayout* layout = shaped.layout.get();
  pango_layout_set_width(layout, ToUnits(width));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, ToPango(text.alignment));
  pango_layout_set_justify(layout, text.alignment == Text::Alignment::kJustify);
  SetRuns(shaped, text, anchorBoxes);
  FillJustifiedLines(layout);
  NoteFontFiles(layout);
  return shaped;
}

}  // namespace headless
