#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "headless/graphics/cairo_support.h"

namespace headless {

/// A picture that a recording paints, whose pixels are made only when a playback first needs them,
/// on whichever thread that is, and at most once. A recording holds references of its own to it,
/// so that no surface is shared between threads through Cairo's own bookkeeping (its snapshots):
/// a recording may be played back on a worker while the caller records the next one.
class LaterPicture : Pinned {
 public:
  /// `make` gives an image surface of that size, or null when it cannot.
  LaterPicture(int width, int height, cairo_content_t content, std::function<SurfacePtr()> make)
      : width_(width), height_(height), content_(content), make_(std::move(make)) {}
  /// A picture whose pixels are there.
  explicit LaterPicture(SurfacePtr pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_content_t Content() const { return content_; }
  /// Null when they could not be made.
  SurfacePtr Pixels();

 private:
  const int width_;
  const int height_;
  const cairo_content_t content_;
  std::once_flag once_;
  std::function<SurfacePtr()> make_;
  SurfacePtr pixels_;
};

/// Fills `bounds` with the picture, stretched, for a context whose recording may be played back on
/// another thread.
void PaintLater(cairo_t* cairo, const std::shared_ptr<LaterPicture>& picture, const TWRect& bounds,
                cairo_filter_t filter);

}  // namespace headless
