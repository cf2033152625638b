#include "headless/text/shaped_line.h"

#include <algorithm>
#include <memory>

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

/// From `start` to `end` in Pango's units, with the bytes that show there.
struct Stretch {
  int left = 0;
  int right = 0;
  int start = 0;
  int end = 0;
};

/// Of the bytes from `start` to `end`, those of each of the line's glyph runs, with neighbours
/// joined. Pango keeps the runs from left to right.
std::vector<Stretch> StretchesOfBytes(PangoLayoutLine* line, int start, int end) {
  std::vector<Stretch> stretches;
  for (const GSList* link = line->runs; link; link = link->next) {
    const PangoItem& item = *static_cast<const PangoGlyphItem*>(link->data)->item;
    const int from = std::max(start, item.offset);
    const int to = std::min(end, item.offset + item.length);
    if (from >= to) continue;

    int* ranges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
    const std::unique_ptr<int, decltype(&g_free)> owned(ranges, g_free);
    if (count == 0) continue;
    const Stretch stretch{ranges[0], ranges[2 * count - 1], from, to};
    if (!stretches.empty() && stretch.left <= stretches.back().right &&
        stretch.right >= stretches.back().left) {
      Stretch& joined = stretches.back();
      joined = {std::min(joined.left, stretch.left), std::max(joined.right, stretch.right),
                std::min(joined.start, from), std::max(joined.end, to)};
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
    bounds.left = lineBox.left + ToPoints(stretch.left - shaped.pangoLeft);
    bounds.right = lineBox.left + ToPoints(stretch.right - shaped.pangoLeft);
    pieces.push_back({units(start, stretch.start), units(stretch.start, stretch.end), bounds});
  }
  if (pieces.empty()) {
    pieces.push_back(
        {0, units(start, end), TWRect::FromSize(lineBox.left, lineBox.top, 0, lineBox.Height())});
  }
  return pieces;
}

}  // namespace headless
