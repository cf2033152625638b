#pragma once

#include <cstddef>
#include <vector>

#include "host/document.h"
#include "host/geometry.h"

/// A stretch of a text item's text. What an index counts is the host's business: indexes are only
/// compared and added.
struct TextRange {
  std::size_t start = 0;
  std::size_t length = 0;

  std::size_t End() const { return start + length; }
  bool Contains(std::size_t index) const { return start <= index && index < End(); }
  bool Overlaps(const TextRange& other) const { return start < other.End() && other.start < End(); }
};

/// One column of a text item.
struct TextFrame {
  UIDRef item;
  std::size_t column = 0;
  /// The text that it shows.
  TextRange span;
  /// In the item's inner coordinates.
  TWRect area;
};

struct Glyph {
  /// The character that it shows, or the first of them.
  std::size_t textIndex = 0;
  TWReal advance = 0;
};

/// Glyphs of one format and one direction.
struct GlyphRun {
  /// From the line's origin to the run's left edge.
  TWReal x = 0;
  /// From left to right, also where the text runs the other way.
  std::vector<Glyph> glyphs;
};

struct TextLine {
  TextRange range;
  /// The left end of the baseline, from the top-left corner of the frame's area.
  TWPoint origin;
  /// How far the line reaches above and below its baseline; neither is negative.
  TWReal ascent = 0;
  TWReal descent = 0;
  std::vector<GlyphRun> runs;
};

/// Text as the host has composed it, and draws it.
class ITextLines : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x28A};

  /// A text item's columns in order; none for any other item.
  virtual std::vector<TextFrame> GetFrames(UIDRef item) const = 0;
  /// From top to bottom.
  virtual std::vector<TextLine> GetLines(const TextFrame& frame) const = 0;
};

namespace host {

inline ITextLines& TextLines() { return Service<ITextLines>(); }

}  // namespace host
