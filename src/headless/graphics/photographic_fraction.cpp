/*
 * Estimates how much of an image is continuous tone from a grid of at most 20 by 20 patches spread
 * evenly over it. A patch counts as tonal when HasGround finds no single colour filling about a
 * third of its sampled pixels, and the result is the tonal share of the patches.
 */
#include "headless/graphics/photographic_fraction.h"

#include <algorithm>
#include <cstring>

namespace headless {
namespace {

constexpr std::uint32_t kPatchSide = kPhotographicPatchSide;
constexpr std::uint32_t kMaxPatchesAcross = 20;
/// Every other pixel of every other row tells as much as all of them.
constexpr std::uint32_t kPixelStep = 2;
constexpr double kGroundShare = 1.0 / 3;

bool HasGround(const PixelRect& patch, const RowPartReader& read) {
  std::vector<std::uint32_t> colors;
  for (std::uint32_t y = patch.top; y < patch.bottom; y += kPixelStep) {
    const auto samples = read({patch.left, y, patch.right, y + 1});
    const std::size_t pixelSize = samples.size() / patch.Width();
    for (std::size_t at = 0; at < samples.size(); at += kPixelStep * pixelSize) {
      std::memcpy(&colors.emplace_back(), &samples[at], std::min(pixelSize, sizeof colors[0]));
    }
  }
  std::ranges::sort(colors);
  // Once sorted, equal colours are neighbours, so a run shows when its two ends match. A full
  // patch gives 8 by 8 samples, of which 21 must agree; a patch of one or two samples always has a
  // ground.
  const auto needed = std::max<std::size_t>(colors.size() * kGroundShare, 1);
  for (std::size_t first = 0; first + needed <= colors.size(); ++first) {
    if (colors[first] == colors[first + needed - 1]) return true;
  }
  return false;
}

}  // namespace

std::uint32_t PhotographicRowCount(std::uint32_t height) {
  // 100 rows give 6 patches and 96 rows, 4,000 give 20 and 320, and 10 give all 10.
  return std::min(height, std::clamp(height / kPatchSide, 1U, kMaxPatchesAcross) * kPatchSide);
}

double PhotographicFraction(std::uint32_t width, std::uint32_t height, const RowPartReader& read) {
  const std::uint32_t columns = std::clamp(width / kPatchSide, 1U, kMaxPatchesAcross);
  const std::uint32_t rows = std::clamp(height / kPatchSide, 1U, kMaxPatchesAcross);
  int tonal = 0;
  for (std::uint64_t row = 0; row < rows; ++row) {
    for (std::uint64_t column = 0; column < columns; ++column) {
      // A width of 1,000 has 20 columns, starting at 0, 50, 100 and so on.
      const auto left = static_cast<std::uint32_t>(column * width / columns);
      const auto top = static_cast<std::uint32_t>(row * height / rows);
      const PixelRect patch{left, top, std::min(left + kPatchSide, width),
                            std::min(top + kPatchSide, height)};
      if (!HasGround(patch, read)) ++tonal;
    }
  }
  return static_cast<double>(tonal) / (rows * columns);
}

}  // namespace headless
