#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/geometry.h"
#include "host/wide_string.h"

namespace headless {

struct Node;
struct ShapedText;

/// Where some of a span's text shows, side by side.
struct TextPiece {
  /// Into the span's text, in UTF-16 units; an anchored item counts as one.
  std::size_t start = 0;
  std::size_t length = 0;
  TWRect bounds;
};

/// The part of one run that stands in one line.
struct TextSpan {
  /// An index into the text's runs.
  std::size_t run = 0;
  /// Without the line's break; empty for an anchored item.
  WideString text;
  /// As high as the line, or an anchored item's own box. It spans all of the pieces.
  TWRect bounds;
  /// From left to right. Text of the other direction between its parts, which belongs to another
  /// run, makes more than one.
  std::vector<TextPiece> pieces;
};

struct TextLine {
  /// An index into the layout's columns.
  std::size_t column = 0;
  /// As wide as what stands in it.
  TWRect bounds;
  TWReal baseline = 0;
  /// In the order of the text. An empty line has none.
  std::vector<TextSpan> spans;
};

/// A text frame's text, broken into lines and columns, in the frame's inner coordinates. It is the
/// same at every resolution. Text for which the frame has no room is not in it.
struct TextLayout {
  std::vector<TWRect> columns;
  std::vector<TextLine> lines;
  /// For each child of the frame: how far it is moved from where its own bounds and transform put
  /// it. Nothing for one that has found no room.
  std::vector<std::optional<TWPoint>> anchorShifts;
  /// The glyphs, for the painter.
  std::shared_ptr<const ShapedText> shaped;
  /// How many characters find no room, an anchored item counted as one. Breaks between lines and
  /// paragraphs are not counted, for they show nothing.
  std::size_t hiddenCharacters = 0;
};

/// `frame` must be a text frame. Recent layouts are kept, so asking again costs little.
std::shared_ptr<const TextLayout> LayOutText(const Node& frame);
/// Has a later `LayOutText` of `frame` find its layout kept, and tells nothing yet of text that
/// finds no room; whether it had to be laid out now. The layouts kept are few, so only what is
/// drawn soon is worth it.
bool LayOutTextAhead(const Node& frame);

}  // namespace headless
