#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "headless/graphics/cairo_support.h"

namespace headless {

/// Gives rows `[top, top + count)` of a drawing, as an image surface of that many rows; null when
/// it cannot.
using RowsDrawer = std::function<SurfacePtr(std::uint32_t top, std::uint32_t count)>;

/// Whether a drawing `height` rows tall is worth making in bands: whether the rows of the patches
/// that tell its share (`PhotographicShare`) are few beside it. Else telling costs the whole
/// drawing, which had better be made whole from the start.
bool SuitsBands(std::uint32_t height);

/// A drawing made into pixels a band of rows at a time, as its rows are read, of which only the
/// latest few bands are kept: a page's encoder holds a few bands, not the whole page. Which rows
/// make a band depends on nothing but the rows, so the pixels are the same whoever reads them, in
/// whatever order. Whoever owns it keeps more than one thread from using it at a time.
class DrawnBands {
 public:
  /// Some rows of the drawing: the first of `pixels` is row `top`.
  struct Band {
    SurfacePtr pixels;
    std::uint32_t top = 0;
  };

  DrawnBands(std::uint32_t width, std::uint32_t height, RowsDrawer draw)
      : width_(width), height_(height), draw_(std::move(draw)) {}

  /// The band that holds row `y`, put on white: 0xffrrggbb a pixel. No pixels when they cannot be
  /// made.
  Band At(std::uint32_t y);
  /// The drawing's `PhotographicFraction`, put on white, from the rows of its patches alone.
  /// Nothing when they cannot be made, or when they take so much of the drawing that having it all
  /// made at once costs less.
  std::optional<double> PhotographicShare();

 private:
  std::uint32_t width_;
  std::uint32_t height_;
  RowsDrawer draw_;
  std::deque<Band> kept_;
};

}  // namespace headless
