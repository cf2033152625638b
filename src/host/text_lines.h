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

/// Neighbouring glyphs of one format in one line. Either all of them belong to a hyperlink or none.
struct GlyphRun {
  TextRange range;
  /// As high as the line, and measured from the top-left corner of the frame's area.
  TWRect bounds;
};

/// Text as the host has composed it, and draws it.
class ITextLines : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x28A};

  /// A text item's columns in order; none for any other item.
  virtual std::vector<TextFrame> GetFrames(UIDRef item) const = 0;
  /// Line by line, in the order of the text.
  virtual std::vector<GlyphRun> GetGlyphRuns(const TextFrame& frame) const = 0;
};

namespace host {

inline ITextLines& TextLines() { return Service<ITextLines>(); }

}  // namespace host
