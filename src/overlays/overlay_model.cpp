/*
 * Holds the model's logic beyond plain fields: which assets count as duplicates, which resolutions
 * an overlay offers, and where the parts of a slideshow lie. A slideshow's bounds are computed on
 * demand from its display area and buttons, and both relative functions measure from that result.
 * Adding a button can therefore shift the relative place of everything else.
 */
#include "overlays/overlay_model.h"

#include <algorithm>

namespace brod {
namespace {

TWRect RelativeTo(const TWRect& rect, const TWRect& outer) {
  return rect.Moved(-outer.left, -outer.top);
}

}  // namespace

// Paths and resolution are not compared, so assets that differ only there count as duplicates.
bool AssetsEqual(const OverlayAsset& a, const OverlayAsset& b) {
  return a.orientation == b.orientation && a.width == b.width && a.height == b.height &&
         a.file == b.file && a.id == b.id && a.tag == b.tag;
}

void AssetListOverlay::AddAsset(OverlayAsset asset, Duplicates duplicates) {
  const auto isEqual = [&](const OverlayAsset& held) { return AssetsEqual(held, asset); };
  if (duplicates == Duplicates::kSkip && std::ranges::any_of(assets_, isEqual)) return;
  assets_.push_back(std::move(asset));
}

std::optional<std::uint32_t> AssetListOverlay::GetResolutionKeyedAssets(
    ResolutionPaths& paths) const {
  std::optional<std::uint32_t> base;
  for (const OverlayAsset& asset : assets_) {
    // Zero marks an asset without a resolution of its own. If all are such, the result is empty
    // and the paths are untouched.
    if (asset.resolution == 0) continue;
    // The first asset of a resolution wins, and entries already in the map stay.
    paths.try_emplace(asset.resolution, asset.resolutionPath);
    base = kBaseAssetResolution;
  }
  return base;
}

std::optional<std::uint32_t> VideoOverlay::GetResolutionKeyedAssets(ResolutionPaths& paths) const {
  if (renditions.empty()) return std::nullopt;
  for (const auto& [resolution, rendition] : renditions) {
    paths[resolution] = rendition.resolutionPath;
  }
  return kBaseAssetResolution;
}

TWRect SlideshowOverlay::GetBounds(Orientation orientation) const {
  TWRect bounds = displayBounds[orientation];
  for (const SlideshowOverlayButton& button : buttons[orientation]) {
    bounds = Union(bounds, button.bounds);
  }
  return bounds;
}

// With a display area whose left is 50 and a button at 30, the slideshow begins at 30: the button
// is at 0 and the display area at 20.
TWRect GetSlideshowButtonRelativeBounds(const SlideshowOverlayButton& button,
                                        const SlideshowOverlay& slideshow) {
  return RelativeTo(button.bounds, slideshow.GetBounds(button.orientation));
}

TWRect GetSlideshowDisplayBoundsRelative(const SlideshowOverlay& slideshow,
                                         Orientation orientation) {
  return RelativeTo(slideshow.displayBounds[orientation], slideshow.GetBounds(orientation));
}

}  // namespace brod
