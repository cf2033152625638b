#include "headless/text/shaped_line.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace headless {
namespace {

TWReal ToPoints(int units) { return pango_units_to_double(units); }

/// Pango aligns the lines of a right-to-left paragraph to the other side than the one asked for.
bool HasSidesSwapped(const PangoLayoutLine& line, Text::Alignment alignment) {
  const bool toOneSide =
      alignment == Text::Alignment::kLeft || alignment == Text::Alignment::kRight;
  const auto direction = static_cast<PangoDirection>(line.resolved_dir);
  return toOneSide && (direction == PANGO_DIRECTION_RTL || direction == PANGO_DIRECTION_WEAK_RTL);
}

/// From `start` to `end` in Pango's units from the line's left edge, with the bytes that show
/// there.
struct Stretch {
  int left = 0;
  int right = 0;
  int start = 0;
  int end = 0;
};

/// Where the glyphs of `run` stand whose clusters hold any of the bytes from `start` to `end`,
/// when the run starts at `x`: their advances, and their ink where it reaches past them, as a
/// virama's or an italic's may. A grapheme may span several clusters, so that whole clusters are
/// taken, and not Pango's share of a grapheme for each character.
std::optional<Stretch> StretchOfRun(const PangoGlyphItem& run, int x, int start, int end) {
  const PangoGlyphString& glyphs = *run.glyphs;
  const int offset = run.item->offset;
  std::vector<int> clusterStarts(glyphs.log_clusters, glyphs.log_clusters + glyphs.num_glyphs);
  std::ranges::sort(clusterStarts);
  std::optional<Stretch> stretch;
  for (int index = 0; index < glyphs.num_glyphs; ++index) {
    const PangoGlyphInfo& glyph = glyphs.glyphs[index];
    const int width = glyph.geometry.width;
    const int from = offset + glyphs.log_clusters[index];
    const auto next = std::ranges::upper_bound(clusterStarts, glyphs.log_clusters[index]);
    const int to = offset + (next == clusterStarts.end() ? run.item->length : *next);
    if (from < end && to > start) {
      if (!stretch)
        stretch = Stretch{x, x, std::max(start, offset), std::min(end, offset + run.item->length)};
      stretch->left = std::min(stretch->left, x);
      stretch->right = std::max(stretch->right, x + width);
      PangoRectangle ink;
      pango_font_get_glyph_extents(run.item->analysis.font, glyph.glyph, &ink, nullptr);
      if (ink.width > 0) {
        const int inkLeft = x + glyph.geometry.x_offset + ink.x;
        stretch->left = std::min(stretch->left, inkLeft);
        stretch->right = std::max(stretch->right, inkLeft + ink.width);
      }
    }
    x += width;
  }
  return stretch;
}

/// Of the bytes from `start` to `end`, those of each of the line's glyph runs, with neighbours
/// joined. Pango keeps the runs from left to right.
std::vector<Stretch> StretchesOfBytes(PangoLayoutLine* line, int start, int end) {
  std::vector<Stretch> stretches;
  int x = 0;
  for (const GSList* link = line->runs; link; link = link->next) {
    const auto& run = *static_cast<const PangoGlyphItem*>(link->data);
    const std::optional<Stretch> found = StretchOfRun(run, x, start, end);
    x += pango_glyph_string_get_width(run.glyphs);
    if (!found) continue;
    const Stretch& stretch = *found;
    if (!stretches.empty() && stretch.left <= stretches.back().right &&
        stretch.right >= stretches.back().left) {
      Stretch& joined = stretches.back();
      joined = {std::min(joined.left, stretch.left), std::max(joined.right, stretch.right),
                std::min(joined.start, stretch.start), std::max(joined.end, stretch.end)};
    } else {
      stretches.push_back(stretch);
    }
  }
  return stretches;
}

}  // namespace

ShapedLine MeasureLine(PangoLayoutIter* iterator, Text::Alignment alignment) {
  PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
  PangoRectangle own;
  PangoRectangle aligned;
  pango_layout_line_get_extents(line, nullptr, &own);
  pango_layout_iter_get_line_extents(iterator, nullptr, &aligned);
  int left = aligned.x;
  if (HasSidesSwapped(*line, alignment)) {
    // Pango has put the line at one edge; the other is as far from the column's far side.
    const int offset = aligned.x - own.x;
    left = pango_layout_get_width(line->layout) - own.width - offset + own.x;
  }
  return {line,
          ToPoints(left),
          ToPoints(own.width),
          -ToPoints(own.y),
          ToPoints(own.y) + ToPoints(own.height),
          aligned.x};
}

std::vector<TextPiece> PiecesOfBytes(const ShapedLine& shaped, int start, int end,
                                     const TWRect& lineBox) {
  const char* bytes = pango_layout_get_text(shaped.line->layout);
  const auto units = [&](int from, int to) { return FromUtf8({bytes + from, bytes + to}).size(); };
  std::vector<TextPiece> pieces;
  const std::vector<Stretch> stretches = StretchesOfBytes(shaped.line, start, end);
  for (const Stretch& stretch : stretches) {
    if (stretch.left == stretch.right && stretches.size() > 1) continue;
    TWRect bounds = lineBox;
    bounds.left = lineBox.left + ToPoints(stretch.left);
    bounds.right = lineBox.left + ToPoints(stretch.right);
    pieces.push_back({units(start, stretch.start), units(stretch.start, stretch.end), bounds});
  }
  if (pieces.empty()) {
    pieces.push_back(
        {0, units(start, end), TWRect::FromSize(lineBox.left, lineBox.top, 0, lineBox.Height())});
  }
  return pieces;
}

}  // namespace headless
