#pragma once

#include <map>
#include <string>

#include "headless/graphics/image_decoders.h"
#include "host/pdf_preferences.h"

namespace headless {

/// Makes placed pictures ready for one PDF.
///
/// A picture with more pixels than the preferences' resolution asks for is reduced. A JPEG that
/// needs no reduction passes through as it is. Other JPEGs, and opaque photographs, are compressed
/// at the preferences' quality; flat art and whatever has transparency lose nothing. However often
/// a picture is used at one size, the PDF holds it once.
class PdfImages {
 public:
  explicit PdfImages(const IPDFExportPrefs& prefs);

  /// For drawing at that size in points. Null when the file cannot be decoded; raises `CVXLError`
  /// when there is no room for it.
  SurfacePtr Get(const LXFile& file, double width, double height);
  /// A colour glyph's `picture`, for drawing at that size in points; `name` is the glyph's own.
  /// At twice the resolution of a placed picture, but never larger than `picture`; lossless.
  /// Raises `CVXLError` when there is no room for it.
  SurfacePtr GetGlyph(const std::string& name, cairo_surface_t* picture, double width,
                      double height);
  /// Lets go of the pictures that the page which has just ended did not use.
  void TurnPage();

 private:
  int PixelsFor(double points) const;

  double pixelsPerPoint_;
  std::uint32_t jpegQuality_;
  /// The entry of that name, made by `prepare` unless the last page or this one had it.
  template <class Prepare>
  SurfacePtr& Find(const std::string& name, Prepare prepare);

  // By file, or glyph, and size. Tiles, and pages of one master, use a picture again at once.
  std::map<std::string, SurfacePtr> onThisPage_;
  std::map<std::string, SurfacePtr> onLastPage_;
};

}  // namespace headless
