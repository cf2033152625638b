#pragma once

#include <pango/pango.h>

#include <vector>

#include "headless/document/content.h"
#include "headless/text/text_layout.h"

namespace headless {

/// One of Pango's lines, placed in its column as the text's alignment asks, and measured from the
/// left of its column and from its baseline.
struct ShapedLine {
  PangoLayoutLine* line = nullptr;
  TWReal left = 0;
  TWReal width = 0;
  TWReal ascent = 0;
  TWReal descent = 0;
  /// Where Pango has put the line's left edge, in its units; it may differ from `left`.
  int pangoLeft = 0;

  int Start() const { return line->start_index; }
  int End() const { return line->start_index + line->length; }
};

/// The line at `iterator`. Left and right are the column's edges whatever the direction of the
/// paragraph: Pango swaps them for a right-to-left one, and this puts them back. The last line of
/// a justified paragraph stays at the side where the paragraph starts.
ShapedLine MeasureLine(PangoLayoutIter* iterator, Text::Alignment alignment);

/// Where the bytes from `start` to `end` of `shaped` show, when the line stands in `lineBox`: from
/// left to right, one piece for each stretch that stands apart from the others, as text of the
/// other direction can make them. Pieces are as high as the line, and their text is counted from
/// `start`. One of no width is left out unless it is the only one.
std::vector<TextPiece> PiecesOfBytes(const ShapedLine& shaped, int start, int end,
                                     const TWRect& lineBox);

}  // namespace headless
