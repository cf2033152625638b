#include "headless/workers/drawn_bands.h"

#include <algorithm>
#include <vector>

#include "headless/graphics/photographic_fraction.h"
#include "headless/graphics/pixel_unpacking.h"

namespace headless {
namespace {

/// The first band is smaller, so that an encoder has its first rows soon: the readers of its file
/// wait for them.
constexpr std::uint32_t kFirstBandRows = 32;
constexpr std::uint32_t kBandRows = 128;
/// Enough for a reader that looks back a little, and for two that read side by side.
constexpr std::size_t kKeptBands = 3;
/// Each playback costs something of its own, so the patches are played back on their own only
/// when they take at most this share of the rows.
constexpr std::uint32_t kPatchRowsPerRow = 4;

/// The first row and the number of rows of the band that holds row `y`.
std::pair<std::uint32_t, std::uint32_t> BandAround(std::uint32_t y, std::uint32_t height) {
  const std::uint32_t top =
      y < kFirstBandRows ? 0 : kFirstBandRows + (y - kFirstBandRows) / kBandRows * kBandRows;
  return {top, std::min(top == 0 ? kFirstBandRows : kBandRows, height - top)};
}

std::uint32_t RowsOf(const SurfacePtr& surface) {
  return static_cast<std::uint32_t>(cairo_image_surface_get_height(surface.get()));
}

}  // namespace

bool SuitsBands(std::uint32_t height) {
  return PhotographicRowCount(height) * kPatchRowsPerRow <= height;
}

DrawnBands::Band DrawnBands::At(std::uint32_t y) {
  const auto [top, count] = BandAround(y, height_);
  const auto kept = std::ranges::find(kept_, top, &Band::top);
  if (kept != kept_.end()) return *kept;
  Band band{draw_(top, count), top};
  if (!band.pixels || RowsOf(band.pixels) != count) return {};
  for (std::uint32_t row = 0; row < count; ++row) {
    PutOnWhite(SurfaceRow(band.pixels.get(), static_cast<int>(row)));
  }
  kept_.push_back(band);
  if (kept_.size() > kKeptBands) kept_.pop_front();
  return band;
}

std::optional<double> DrawnBands::PhotographicShare() {
  if (!SuitsBands(height_)) return std::nullopt;
  SurfacePtr patchRows;
  std::uint32_t patchTop = 0;
  std::vector<std::uint8_t> samples(std::size_t{width_} * 3);
  bool failed = false;
  // Each patch's rows are played back on their own, and read from the top down.
  const double share = PhotographicFraction(width_, height_, [&](const PixelRect& part) {
    if (!failed &&
        (!patchRows || part.top < patchTop || part.top >= patchTop + RowsOf(patchRows))) {
      patchTop = part.top;
      patchRows = draw_(patchTop, std::min(kPhotographicPatchSide, height_ - patchTop));
      failed = !patchRows;
    }
    const auto wanted = std::span<const std::uint8_t>(samples).first(std::size_t{part.Width()} * 3);
    if (failed) return wanted;
    UnpackOnWhite(
        SurfaceRow(patchRows.get(), static_cast<int>(part.top - patchTop)).data() + part.left,
        part.Width(), samples.data());
    return wanted;
  });
  return failed ? std::nullopt : std::optional(share);
}

}  // namespace headless
