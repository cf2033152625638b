#pragma once

#include <deque>
#include <future>
#include <map>
#include <string>

#include "headless/graphics/image_cache.h"
#include "host/pdf_preferences.h"
#include "host/scope.h"

namespace headless {

/// Makes placed pictures ready for one PDF.
///
/// A picture with more pixels than the preferences' resolution asks for is reduced. A JPEG that
/// needs no reduction passes through as it is. Other JPEGs, and opaque photographs, are compressed
/// at the preferences' quality; flat art and whatever has transparency lose nothing. However often
/// a picture is used at one size, the PDF holds it once.
///
/// While it lives, the workers that decode pictures ahead for the image cache make them ready for
/// this PDF as well, as the calling thread would have: the PDF is the same with any number of
/// workers. Another PDF that starts meanwhile takes that over until it ends.
class PdfImages : Pinned {
 public:
  explicit PdfImages(const IPDFExportPrefs& prefs);
  ~PdfImages();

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
  /// What a worker made of a picture, and from which decoding.
  struct Prepared {
    SurfacePtr decoded;
    SurfacePtr picture;
  };
  /// A picture that a worker makes ready, by `PdfPictureName` of the file and the needed size.
  struct Ahead {
    std::string name;
    LXTime modified;
    std::optional<std::uint64_t> size;
    std::shared_future<Prepared> prepared;
  };

  int PixelsFor(double points) const;
  /// The entry of that name, made by `prepare` unless the last page or this one had it.
  template <class Prepare>
  SurfacePtr& Find(const std::string& name, Prepare prepare);
  SurfacePtr MakeReady(const LXFile& file, ImageSize needed);
  /// What a worker that decodes `file` for `needed` is to do next.
  PrefetchFollowUp Follow(const LXFile& file, ImageSize needed);
  /// What a worker made of the file for that name, if it is still the same file.
  std::optional<std::shared_future<Prepared>> TakeAhead(const std::string& name,
                                                        const LXFile& file);

  double pixelsPerPoint_;
  std::uint32_t jpegQuality_;

  // By file, or glyph, and size. Tiles, and pages of one master, use a picture again at once.
  std::map<std::string, SurfacePtr> onThisPage_;
  std::map<std::string, SurfacePtr> onLastPage_;
  /// The oldest first.
  std::deque<Ahead> ahead_;
  /// The name of the picture that `MakeReady` is making now, which a worker may make instead.
  std::string makingReady_;
  PrefetchFollower replaced_;
};

}  // namespace headless
