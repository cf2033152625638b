/*
 * Fills a `SlideshowOverlay` from the description of an appearance. `ReadSlideshowOverlay` takes
 * the settings, then the times, the assets and the buttons, while `ReadSlideshowButtonDescription`
 * reads only assets and buttons into a slideshow. The first error ends the reading, and what was
 * read by then stays in the slideshow.
 */
#include "overlays/asset_list_reader.h"
#include "overlays/overlay_properties.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

constexpr double kShortestTransition = 0.125;
constexpr double kLongestTime = 60.0;

/// Buttons name the slides and their own images by ID.
constexpr AssetListRules kSlideshowAssets{.idRequired = true};

// A value outside the limits by no more than `kTolerance` comes back unchanged. With `shortest` at
// 0.125, a time of 90 gives 60, and 0.5 stays 0.5.
double ClampTime(double seconds, double shortest) {
  if (seconds < shortest - kTolerance) return shortest;
  return seconds > kLongestTime + kTolerance ? kLongestTime : seconds;
}

/// A delay counts only when the same description has its feature on.
void ReadDelay(const ObjectPtr& description, const RealProperty& delay, const BoolProperty& feature,
               double shortest, double& field) {
  const std::optional<double> seconds = GetDictReal(description, delay.dictionaryKey);
  // Without the key the field keeps its value. With the feature off, the written delay gives way
  // to the default, which is clamped too.
  if (!seconds) return;
  const bool on = GetDictBool(description, feature.dictionaryKey).value_or(feature.defaultValue);
  field = ClampTime(on ? *seconds : delay.defaultValue, shortest);
}

void ReadTimes(SlideshowOverlay& slideshow, const ObjectPtr& description) {
  ReadDelay(description, property::kAutoStartDelay, property::kAutoStart, 0.0,
            slideshow.autoStartDelay);
  ReadDelay(description, property::kCrossFadeImagesDelay, property::kCrossFadeImages,
            kShortestTransition, slideshow.crossfadeImagesDelay);
  // No feature switches this one, so a written value counts whenever it is there.
  if (const auto seconds = GetDictReal(description, u"AutoTransitionDuration")) {
    slideshow.autoTransitionDuration = ClampTime(*seconds, kShortestTransition);
  }
}

ErrorCode ReadSlideshowButtons(SlideshowOverlay& slideshow, const Appearance& appearance) {
  for (const auto& entry : GetArrayElements(GetDictValue(appearance.description, u"ButtonList"))) {
    const auto target = GetDictString(entry, u"TargetID");
    const auto bounds = appearance.BoundsOf(entry);
    // A button without a target or bounds is an error for the whole list, though the ones before
    // it have been added already.
    if (!target || !bounds) return kInvalidArgumentErr;

    SlideshowOverlayButton button{
        .targetID = *target, .bounds = *bounds, .orientation = appearance.orientation};
    ReadDictValue(entry, u"ThumbnailID", button.thumbnailID);
    ReadDictValue(entry, u"SelectedID", button.selectedID);
    ReadDictValue(entry, u"StopEnabled", button.stopEnabled);
    // Appends, so a further description of the same orientation adds to its buttons and does not
    // replace them.
    slideshow.buttons[appearance.orientation].push_back(std::move(button));
  }
  return kSuccess;
}

}  // namespace

ErrorCode ReadSlideshowOverlay(SlideshowOverlay& slideshow, const Appearance& appearance) {
  appearance.Read(u"AutoStart", slideshow.autoStart);
  appearance.ReadLooping(slideshow.looping);
  appearance.Read(u"ReverseImageOrder", slideshow.reverseImageOrder);
  appearance.Read(u"TapEnabled", slideshow.tapEnabled);
  appearance.Read(u"WipeEnabled", slideshow.wipeEnabled);
  appearance.Read(u"WipeStop", slideshow.wipeStop);
  appearance.Read(u"AutoPlayStopAtLast", slideshow.autoPlayStopAtLast);
  appearance.Read(u"DrawHighlight", slideshow.drawHighlight);
  appearance.Read(u"CrossfadeImages", slideshow.crossfadeImages);
  appearance.Read(u"DefaultSelected", slideshow.defaultSelected);
  appearance.Read(u"SelectedHighlightColor", slideshow.selectedHighlightColor);
  ReadTimes(slideshow, appearance.description);
  BROD_TRY(ReadAssetList(slideshow, appearance, kSlideshowAssets));
  return ReadSlideshowButtons(slideshow, appearance);
}

bool IsSlideshowButtonDescription(const ObjectPtr& description) {
  // A description without the key compares unequal, so it is not a button.
  return GetDictString(description, u"Role") == u"Button";
}

ErrorCode ReadSlideshowButtonDescription(SlideshowOverlay& slideshow,
                                         const Appearance& appearance) {
  BROD_TRY(ReadAssetList(slideshow, appearance, kSlideshowAssets));
  const ObjectPtr buttons = GetDictValue(appearance.description, u"ButtonList");
  // Here the list is required; the shared reader below has no such check.
  if (!buttons || buttons->GetType() != ObjectType::kArray) return kInvalidArgumentErr;
  return ReadSlideshowButtons(slideshow, appearance);
}

}  // namespace brod
