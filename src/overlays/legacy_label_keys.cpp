/*
 * Derives, from a table of property descriptors, a map that leads from each legacy key to the
 * label key in use now. The table holds only pointers, so both keys of a property are stated once,
 * in its descriptor. To migrate another property, add its descriptor to the table; the map follows
 * by itself.
 */
#include "overlays/overlay_properties.h"

namespace brod {
namespace {

using namespace property;

/// The properties that are old enough to have been stored under their legacy keys.
constexpr const OverlayPropertyDescriptor* kMigratedProperties[] = {
    &kType,
    &kAssetList,
    &kURL,
    &kAutoStart,
    &kAutoStartDelay,
    &kReverseImageOrder,
    &kCircularViewEnabled,
    &kTapEnabled,
    &kAutoPlayStopAtLast,
    &kSwipeStop,
    &kAskFirst,
    &kOpenInApp,
    &kSlideshowLoopCount,
    &kSlideshowSwipeEnabled,
    &kSlideshowOverlayID,
    &kIntervalDuration,
    &kCrossFadeImages,
    &kCrossFadeImagesDelay,
    &kStateTransitionEnabled,
    &kStateTransitionDuration,
    &kHideBeforePlaying,
    &kLegacySlideshowAutoStart,
    &kLegacySlideshowAutoStartDelay,
    &kLegacySlideshowLoopCount,
    &kLegacySlideshowReverseImageOrder,
    &kLegacySlideshowSwipeStop,
    &kLegacySlideshowTapEnabled,
    &kLegacySlideshowSwipeEnabled,
    &kDrawHighlight,
    &kSelectedHighlightColor,
    &kFramesPerSecond,
    &kThreeSixtyLoopCount,
    &kThreeSixtySwipeEnabled,
    &kUpLimit,
    &kDownLimit,
    &kLeftLimit,
    &kRightLimit,
    &kRotateX,
    &kRotateY,
    &kInitialFOV,
    &kMinimumFOV,
    &kMaximumFOV,
    &kUseTransparentBackground,
    &kUserInteractionEnabled,
    &kScaleContentToFit,
    &kWebViewOverlayContainer,
    &kUseInitialDesignView,
    &kShowScrollIndicators,
    &kScrollDirection,
    &kPlayInline,
    &kControlsByDefault,
    &kSlotname,
    &kSlotsize,
    &kKeywords,
    &kBlockingKeywords,
    &kKeyValuePairs,
};

}  // namespace

const std::map<TWString, TWString>& LegacyLabelKeyMap() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference. The language makes this initialization happen once, even when threads race for it.
  static const std::map<TWString, TWString> kMap = [] {
    std::map<TWString, TWString> map;
    for (const OverlayPropertyDescriptor* property : kMigratedProperties) {
      // Does not overwrite: if two properties had the same legacy key, the one listed first would
      // keep it.
      map.emplace(property->legacyKey, property->LabelKey());
    }
    return map;
  }();
  return kMap;
}

}  // namespace brod
