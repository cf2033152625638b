#pragma once

#include "headless/document/content.h"
#include "host/text_lines.h"

namespace headless {

/// Where each run stands in the text. An index counts UTF-16 units, and an anchored item as one.
std::vector<TextRange> RunRanges(const Text& text);

class TextLines final : public CTWUnknown<ITextLines> {
 public:
  using CTWUnknown::CTWUnknown;

  std::vector<TextFrame> GetFrames(UIDRef item) const override;
  std::vector<GlyphRun> GetGlyphRuns(const TextFrame& frame) const override;
};

}  // namespace headless
