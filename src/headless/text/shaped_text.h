#pragma once

#include <pango/pango.h>

#include <memory>
#include <string>
#include <vector>

#include "headless/document/content.h"

namespace headless {

template <class T>
using GObjectPtr = std::unique_ptr<T, decltype(&g_object_unref)>;

/// Glyphs of one font and colour that stand together in a line.
struct GlyphRun {
  /// Belongs to the layout.
  PangoGlyphItem* glyphs = nullptr;
  /// On the baseline.
  TWPoint origin;
  Color color;
  TWReal size = 0;
};

/// Pango's side of a `TextLayout`.
struct ShapedText {
  /// All of the text, in one column without end.
  GObjectPtr<PangoLayout> layout{nullptr, g_object_unref};
  /// The byte of the layout's text at which each run starts, and then the text's length.
  std::vector<int> runStarts;
  /// Of the lines that have found room.
  std::vector<GlyphRun> glyphRuns;

  std::size_t RunAt(int byte) const;
};

/// Shapes the text and breaks it into lines of `width`. Each of the frame's anchored items takes
/// the room of its box in `anchorBoxes`, standing on the baseline.
ShapedText ShapeText(const Text& text, TWReal width, const std::vector<TWRect>& anchorBoxes);

}  // namespace headless
