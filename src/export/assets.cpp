/*
 * Stores and finds the renditions of an asset by role; the main one is a plain member, the others
 * are optional.
 */
#include "export/assets.h"

namespace brod {

void Asset::AddRendition(RenditionRole role, AssetRendition rendition) {
  switch (role) {
    case RenditionRole::kMain:
      main = std::move(rendition);
      break;
    case RenditionRole::kThumbnail:
      thumbnail = std::move(rendition);
      break;
    case RenditionRole::kScrubber:
      scrubber = std::move(rendition);
      break;
  }
}

const AssetRendition* Asset::Rendition(RenditionRole role) const {
  if (role == RenditionRole::kMain) return &main;
  const auto& rendition = role == RenditionRole::kThumbnail ? thumbnail : scrubber;
  // The pointer leads into the asset itself, so it must not outlive the asset.
  return rendition ? &*rendition : nullptr;
}

}  // namespace brod
