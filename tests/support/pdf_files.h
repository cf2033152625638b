#pragma once

// Reads PDFs with qpdf and Poppler, past the host.

#include <string>
#include <string_view>
#include <vector>

#include "host/lx_file.h"
#include "support/images.h"

namespace test {

/// One use of a picture.
struct PdfImage {
  /// Its pixels and their coding: "300x200 jpeg", or "300x200 image" when it is lossless.
  std::string description;
  /// Uses of one stored picture have the same number.
  int object = 0;
};

/// Pages count from 1. When a tool complains this throws, and so fails the test.
class PdfFile {
 public:
  /// Has qpdf check the file.
  explicit PdfFile(LXFile file);

  /// In points: "768x1024".
  std::vector<std::string> PageSizes() const;
  std::string Text() const;
  /// As a reader that knows a glyph's text only from its font's character map finds it; empty
  /// without mutool, which the caller asks for first.
  std::string TextByCharacterMaps() const;
  static bool CanReadCharacterMaps();
  /// At one pixel to the point, on nothing.
  Picture Page(int page = 1) const;
  /// Without the masks of those that have transparency.
  std::vector<PdfImage> Images() const;
  /// The names of the fonts whose subsets are embedded.
  std::vector<std::string> FontSubsets() const;

 private:
  /// What the tool prints, with "%" standing for the file.
  std::string Run(std::string command) const;

  LXFile file_;
};

}  // namespace test
