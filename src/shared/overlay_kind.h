#pragma once

#include <cstdint>

namespace brod {

enum class OverlayKind : std::int32_t {
  kNone = -1,
  kAudio = 0,
  /// Only placeholder files know this kind; no overlay class has it.
  kLegacyAudio = 1,
  kVideo = 2,
  kSlideshow = 3,
  kImagePan = 4,
  kPanorama = 5,
  kWebView = 6,
  kHyperlink = 7,
  kThreeSixty = 8,
  kAd = 9,
  kImage = 10,
  kScrollableContent = 11,
  kContainer = 12,
  kButton = 13,
};

}  // namespace brod
