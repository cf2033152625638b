#include "headless/text/justified_lines.h"

#include <vector>

namespace headless {
namespace {

/// Where the white space at the end of `line` starts, in characters of the whole text: a line
/// that breaks at several spaces ends with them all.
glong TrailingSpaceStart(const PangoLayoutLine& line, const PangoLogAttr* attrs) {
  const char* text = pango_layout_get_text(line.layout);
  const char* start = text + line.start_index;
  const char* end = start + line.length;
  while (end > start) {
    const char* last = g_utf8_find_prev_char(start, end);
    if (!last || !attrs[g_utf8_pointer_to_offset(text, last)].is_white ||
        g_utf8_get_char(last) == 0x2028) {
      break;
    }
    end = last;
  }
  return g_utf8_pointer_to_offset(text, end);
}

/// The glyphs of the spaces that justification may widen. Those at the break take no room, as
/// Pango has it for the last of them, and are not among them.
std::vector<PangoGlyphGeometry*> WideningSpaces(PangoLayoutLine& line, const PangoLogAttr* attrs) {
  const char* text = pango_layout_get_text(line.layout);
  const glong trailing = TrailingSpaceStart(line, attrs);
  std::vector<PangoGlyphGeometry*> spaces;
  for (GSList* link = line.runs; link; link = link->next) {
    auto* run = static_cast<PangoGlyphItem*>(link->data);
    const glong firstChar = g_utf8_pointer_to_offset(text, text + run->item->offset);
    PangoGlyphItemIter cluster;
    for (gboolean more = pango_glyph_item_iter_init_start(&cluster, run, text); more;
         more = pango_glyph_item_iter_next_cluster(&cluster)) {
      PangoGlyphInfo& glyph = run->glyphs->glyphs[cluster.start_glyph];
      if (firstChar + cluster.start_char >= trailing) {
        glyph.geometry.width = 0;
      } else if (attrs[firstChar + cluster.start_char].is_expandable_space &&
                 glyph.geometry.width > 0) {
        spaces.push_back(&glyph.geometry);
      }
    }
  }
  return spaces;
}

int WidthOf(const PangoLayoutLine& line) {
  int width = 0;
  for (const GSList* link = line.runs; link; link = link->next) {
    width += pango_glyph_string_get_width(static_cast<PangoGlyphItem*>(link->data)->glyphs);
  }
  return width;
}

/// Whether Pango has broken `line` at a white space that it ends with.
bool BreaksAtSpace(const PangoLayoutLine& line, const PangoLogAttr* attrs) {
  if (line.length == 0) return false;
  const char* text = pango_layout_get_text(line.layout);
  const char* last = g_utf8_find_prev_char(text, text + line.start_index + line.length);
  return last && attrs[g_utf8_pointer_to_offset(text, last)].is_white &&
         g_utf8_get_char(last) != 0x2028;
}

}  // namespace

void FillJustifiedLines(PangoLayout* layout) {
  if (!pango_layout_get_justify(layout)) return;
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
  for (GSList* link = pango_layout_get_lines(layout); link && link->next; link = link->next) {
    auto& line = *static_cast<PangoLayoutLine*>(link->data);
    if (static_cast<PangoLayoutLine*>(link->next->data)->is_paragraph_start ||
        !BreaksAtSpace(line, attrs)) {
      continue;
    }
    const std::vector<PangoGlyphGeometry*> spaces = WideningSpaces(line, attrs);
    const int shortfall = pango_layout_get_width(layout) - WidthOf(line);
    if (shortfall <= 0 || spaces.empty()) continue;
    // Spread as evenly as whole units allow.
    const auto total = static_cast<long long>(spaces.size());
    for (long long index = 0; index < total; ++index) {
      spaces[index]->width +=
          static_cast<int>(shortfall * (index + 1) / total - shortfall * index / total);
    }
  }
}

}  // namespace headless
