#pragma once

#include <map>

#include "headless/document/content.h"
#include "headless/html/font_face.h"
#include "headless/html/nodes.h"
#include "headless/html/output_folders.h"

namespace headless {

/// The fonts and the text styles that one export uses.
class FontSet {
 public:
  /// Notes that `text` is set in `font`, which was chosen for `style`, and shows as `glyphs` of it.
  /// Answers the class for it, whose rule it appends to the style sheet the first time.
  WideString Use(PangoFont* font, const TextStyle& style, WideView text,
                 const std::vector<unsigned>& glyphs, CHTMLNode& styleSheet);

  /// Writes the font files, and puts the rules that name them first in the style sheet.
  std::vector<HtmlFont> Write(const HtmlExportOptions& options, OutputFolders& folders,
                              CHTMLNode& styleSheet) const;

 private:
  struct UsedFace {
    FontFace face;
    FontFace::Used used;
  };

  /// By their names and keys: one for all the instances of a variable face.
  std::map<std::pair<WideString, WideString>, UsedFace> faces_;
  std::set<WideString> familiesAskedFor_;
  /// By their properties.
  std::map<CHTMLNode::Attributes, WideString> classes_;
};

}  // namespace headless
