#pragma once

#include <set>
#include <string>

#include "headless/graphics/cairo_port.h"
#include "headless/pdf/pdf_images.h"

namespace headless {

/// The port of one page of a PDF surface.
class PdfPort final : public CairoPort {
 public:
  PdfPort(cairo_surface_t* surface, PdfImages& images) : CairoPort(surface), images_(images) {}

  /// Cairo names the picture of a colour glyph in the page's resources once for each use, as it
  /// does a placed picture.
  bool GroupsColorGlyphs() const override { return true; }
  /// At the resolution of the placed pictures.
  bool PaintColorGlyph(const std::string& name, cairo_surface_t* picture,
                       const TWRect& bounds) override;

 private:
  bool PaintImage(const LXFile& file, const TWRect& bounds, double width, double height) override;
  /// `image`, which the page knows as `name`, stretched over `bounds`.
  void PaintOnce(const std::string& name, cairo_surface_t* image, const TWRect& bounds);

  PdfImages& images_;
  /// The canonical paths of the pictures on this page, and the names of its colour glyphs.
  std::set<std::string> painted_;
};

}  // namespace headless
