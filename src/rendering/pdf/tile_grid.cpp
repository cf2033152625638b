/*
 * Works out the pixel size of a tile grid by measuring its columns and its rows separately, each
 * along one axis. Every tile is fed to both axes, which add up a length only when its start lies
 * beyond the last one. The tiles therefore have to come row by row, with starts that ascend.
 */
#include <algorithm>

#include "rendering/pdf_export.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

/// Measures the tiles along one axis.
class GridAxis {
 public:
  GridAxis(double start, double length) : start_(start), longest_(length), sum_(length) {}

  void Add(double start, double length) {
    if (length > longest_ + kTolerance) longest_ = length;
    // Lefts of 0, 100, 0, 100 count as two columns. The first tile, already counted by the
    // constructor, is passed over in the same way.
    if (start <= start_ + kTolerance) return;
    sum_ += length;
    start_ = start;
  }

  std::uint32_t TilePixels(double unit) const { return Pixels(longest_ / unit); }
  // Scales the rounded tile instead of rounding the sum: lengths of 100, 100 and 50 at a unit of 3
  // give a tile of 34 and a grid of 2.5 * 34 = 85, not 84.
  std::uint32_t GridPixels(double unit) const { return Pixels(sum_ / longest_ * TilePixels(unit)); }

 private:
  static std::uint32_t Pixels(double length) {
    return static_cast<std::uint32_t>(std::max(CeilWithTolerance(length), 0));
  }

  double start_;
  double longest_;
  double sum_;
};

}  // namespace

TileGridSize ComputeTileGridSize(const std::vector<TWRect>& tiles, double unit) {
  if (tiles.empty()) return {};
  GridAxis across(tiles.front().left, tiles.front().Width());
  GridAxis down(tiles.front().top, tiles.front().Height());
  for (const TWRect& tile : tiles) {
    across.Add(tile.left, tile.Width());
    down.Add(tile.top, tile.Height());
  }
  return {across.GridPixels(unit), down.GridPixels(unit), across.TilePixels(unit),
          down.TilePixels(unit)};
}

}  // namespace brod
