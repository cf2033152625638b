#pragma once

#include <pango/pango.h>

#include "headless/document/content.h"
#include "headless/text/text_layout.h"

namespace headless {

/// Characters of one run and one font that stand together, or the room of a tab or an anchored
/// item.
struct LinePiece {
  const TextRun* run = nullptr;
  WideString text;
  /// Belongs to the frame's layout. Null for room, which has a width in its place.
  PangoFont* font = nullptr;
  /// The font's glyphs that shaping has made of the text, which may not be the characters' own.
  std::vector<unsigned> glyphs;
  TWReal width = 0;
  /// The embedding level that the paragraph gives it: even from left to right, odd the other way.
  int level = 0;
};

/// A line of a text frame, with what a browser has to know to set it as the page does.
struct SetLine {
  /// From the line's top to its baseline, in the frame's inner coordinates.
  TWRect bounds;
  /// Its paragraph's.
  bool rightToLeft = false;
  bool endsParagraph = false;
  /// What justification has added to each space.
  TWReal wordSpacing = 0;
  /// In the order of the text.
  std::vector<LinePiece> pieces;
};

/// The lines of `layout`, which is that of `text`, without the empty ones.
std::vector<SetLine> SetLinesOf(const Text& text, const TextLayout& layout);

}  // namespace headless
