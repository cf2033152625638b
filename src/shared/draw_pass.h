#pragma once

#include <cstdint>

namespace brod {

/// What one render of a page is for.
enum class DrawPass : std::int32_t {
  kScrubber = 0,
  kAsset = 1,
  kThumbnail = 2,
  kTableOfContents = 3,
  /// Finds the overlays; the image is thrown away.
  kDiscovery = 4,
  kPdf = 5,
};

}  // namespace brod
