/*
 * Resets the overlay settings stored as labels on a page item, and carries some of them over to
 * the host's own settings. A table gives, for each overlay type, the labels to write and what else
 * a reset touches. From it a single list of labels is built, adjusted to the item's default label,
 * and written at once; the host setting follows last. Throughout, a label with an empty value
 * stands for a setting that is to go.
 */
#include "api/scripting/overlay_settings.h"

#include <algorithm>

#include "host/commands.h"
#include "host/hierarchy.h"
#include "host/interactivity.h"
#include "host/labels.h"
#include "host/media.h"
#include "native/item_queries.h"
#include "overlays/overlay_properties.h"

namespace brod {
namespace {

using namespace property;
using Label = LabelList::value_type;

Label Set(const OverlayPropertyDescriptor& property, WideView value) {
  return {property.LabelKey(), WideString(value)};
}
// The empty value is a signal: `RemoveFromDefaultLabel` looks for it to find the settings that it
// must strip as well.
Label Remove(const OverlayPropertyDescriptor& property) { return Set(property, {}); }

Label Default(const BoolProperty& property) {
  return Set(property, property.defaultValue ? u"true" : u"false");
}
Label Default(const IntProperty& property) {
  return Set(property, IntegerText(property.defaultValue));
}
Label Default(const RealProperty& property) {
  return Set(property, RealText(property.defaultValue));
}
Label Default(const StringProperty& property) { return Remove(property); }
// Lets ready-made labels stand among the properties in a call of `Defaults`, for values that
// differ from a property's own default.
Label Default(Label label) { return label; }

template <class... Settings>
LabelList Defaults(const Settings&... settings) {
  return {Default(settings)...};
}

/// Sets whether the movie or sound in the item plays on page load, if it holds exactly one.
ErrorCode RunCommandOnItems(UIDRef item, bool startsByItself) {
  // With no movie or sound below the item, or with two or more, it is unclear which one is meant,
  // so nothing changes and the call still succeeds.
  UIDList media = host::Hierarchy().GetDescendants(item);
  std::erase_if(media, [](UIDRef descendant) { return !host::Media().IsMovieOrSound(descendant); });
  if (media.size() != 1) return kSuccess;
  return host::Media().SetPlaysOnPageLoad(media.front(), startsByItself);
}

// One row of the table. `typeWord` must be in lower case, because only the word searched for is
// converted. `hasAssets` decides whether a request to clear the assets has any effect on this
// type.
struct OverlayDefaults {
  WideView typeWord;
  LabelList labels;
  bool hasAssets = false;
  /// The label whose counterpart in the host is switched off too.
  const BoolProperty* hostSetting = nullptr;
  /// What makes the item this type beside "Type", taken back.
  LabelList whenCleared = {};
};

const OverlayDefaults* FindDefaults(WideView typeWord) {
  // What older documents wrote into the default label goes too; see `DefaultsFor`.
  static const Label kNoDefaultLabel{kDefaultLabelKey, u""};
  // Built once, on the first call, and kept, so the pointer returned from here stays valid. The
  // empty default label in the rows is only a placeholder that `DefaultsFor` fills in for each
  // item.
  static const OverlayDefaults kTable[] = {
      {.typeWord = u"hyperlink", .labels = Defaults(kAskFirst, kOpenInApp, kNoDefaultLabel)},
      {.typeWord = u"slideshow",
       .labels =
           Defaults(kAutoStart, kAutoStartDelay, kIntervalDuration, kSlideshowLoopCount,
                    kReverseImageOrder, kTapEnabled, kSlideshowSwipeEnabled, kCrossFadeImages,
                    kCrossFadeImagesDelay, kSwipeStop, kAutoPlayStopAtLast, kHideBeforePlaying,
                    Set(kContainerAssetFormat, u"raster"), kNoDefaultLabel),
       .hostSetting = &kHideBeforePlaying},
      {.typeWord = u"360",
       .labels = Defaults(kFramesPerSecond, kThreeSixtyLoopCount, kReverseImageOrder, kAutoStart,
                          kAutoStartDelay, kTapEnabled, kThreeSixtySwipeEnabled,
                          kCircularViewEnabled, kAutoPlayStopAtLast, kNoDefaultLabel),
       .hasAssets = true},
      {.typeWord = u"audio",
       .labels =
           Defaults(kNoDefaultLabel, kAutoStart, kAutoStartDelay, kContinuePlayingInBackground),
       .hasAssets = true,
       .hostSetting = &kAutoStart},
      {.typeWord = u"video",
       .labels = Defaults(kNoDefaultLabel, kAutoStart, kAutoStartDelay, kPlayInline,
                          kControlsByDefault, kAllowPause, kHideWhenFinishedPlaying),
       .hostSetting = &kAutoStart},
      {.typeWord = u"panorama",
       .labels = Defaults(kUpLimit, kDownLimit, kLeftLimit, kRightLimit, kRotateX, kRotateY,
                          kInitialFOV, kMinimumFOV, kMaximumFOV, kNoDefaultLabel),
       .hasAssets = true},
      {.typeWord = u"webview",
       .labels =
           Defaults(kAutoStart, kAutoStartDelay, kUseTransparentBackground, kUserInteractionEnabled,
                    kScaleContentToFit, kIsTrustedContent, kNoDefaultLabel),
       .hasAssets = true},
      {.typeWord = u"scrollpancontent",
       .labels = Defaults(kWebViewOverlayContainer, kType, kNoDefaultLabel),
       .hasAssets = true},
      {.typeWord = u"scrollableframe",
       .labels = Defaults(kShowScrollIndicators, kUseInitialDesignView, kScrollDirection,
                          Set(kContainerAssetFormat, u"pdf"), kNoDefaultLabel),
       .whenCleared = Defaults(kWebViewOverlayContainer)},
      {.typeWord = u"ad",
       .labels = Defaults(kSlotname, kKeywords, kBlockingKeywords, kKeyValuePairs),
       .hasAssets = true},
  };
  // "Slideshow" and "slideshow" find the same row. An unknown word gives null, which callers must
  // allow for.
  const auto found = std::ranges::find(kTable, ToLower(typeWord), &OverlayDefaults::typeWord);
  return found == std::end(kTable) ? nullptr : found;
}

/// The defaults as they apply to this item: of its default label, only the settings go.
LabelList DefaultsFor(UIDRef item, const OverlayDefaults& defaults) {
  // Works on a copy, because the table is shared by all items while the default label's text
  // belongs to this one.
  LabelList labels = defaults.labels;
  for (auto& [key, value] : labels) {
    if (key == kDefaultLabelKey)
      value = WithoutLegacySettings(host::Labels().GetDefaultLabel(item));
  }
  return labels;
}

/// A setting that goes must go from the default label too, where the readers find it when the item
/// has no label of that key; whatever else the default label holds stays.
void RemoveFromDefaultLabel(UIDRef item, LabelList& labels) {
  // Starts from the default label already in the list, if there is one, since that text is what
  // will be written. Otherwise it starts from the item's current one.
  const auto written = std::ranges::find(labels, kDefaultLabelKey, &Label::first);
  const TWString before =
      written == labels.end() ? host::Labels().GetDefaultLabel(item) : written->second;
  TWString after = before;
  for (const auto& [key, value] : labels) {
    // The default label's own entry is skipped: when its value is empty, that is a text to write
    // and not a setting to strip.
    if (value.empty() && key != kDefaultLabelKey) after = WithoutSetting(std::move(after), key);
  }
  if (written != labels.end()) {
    // An entry in the list is updated in place, so the key does not appear twice. Without one, an
    // entry is added only if stripping changed the text; an item whose default label holds none of
    // these settings gets no needless write.
    written->second = std::move(after);
  } else if (after != before) {
    labels.emplace_back(kDefaultLabelKey, std::move(after));
  }
}

/// What the reset writes, in one list.
LabelList ResetLabels(UIDRef item, const OverlayDefaults* defaults, OverlayReset reset) {
  LabelList labels;
  if (defaults) {
    labels = DefaultsFor(item, *defaults);
    // For a type without assets, such as the slideshow, the request to clear them is ignored.
    if (reset.clearsAssets && defaults->hasAssets) {
      labels.insert(labels.end(), {Remove(kURL), Remove(kAssetList)});
    }
    if (reset.clearsType) {
      labels.insert(labels.end(), defaults->whenCleared.begin(), defaults->whenCleared.end());
    }
  }
  // Outside the test for defaults, so that the type can be cleared even when its word is unknown.
  if (reset.clearsType) labels.push_back(Remove(kType));
  // Has to come last, because it strips the settings that the steps above have marked with an
  // empty value.
  RemoveFromDefaultLabel(item, labels);
  return labels;
}

}  // namespace

bool HoldsOverlaySettings(UIDRef item) { return IsPageItem(host::Hierarchy().GetKind(item)); }

ErrorCode PassSettingToHost(UIDRef item, WideView labelKey, WideView value) {
  // A value that cannot be read as a boolean counts as off.
  const bool isOn = ParseLabelBool(value).value_or(false);
  if (labelKey == kAutoStart.LabelKey()) return RunCommandOnItems(item, isOn);
  // Hiding applies to multi-state objects only. Other items and other keys have no counterpart
  // here, and that counts as success.
  if (labelKey == kHideBeforePlaying.LabelKey() && host::Interactivity().IsMultiStateObject(item)) {
    return host::Interactivity().SetHiddenUntilTriggered(item, isOn);
  }
  return kSuccess;
}

ErrorCode ResetOverlayDefaults(UIDRef item, WideView typeWord, OverlayReset reset) {
  if (!HoldsOverlaySettings(item)) return kFailure;
  // Opened before the first change, so that the label and host changes fall within one sequence,
  // named after whether the type is cleared too.
  CmdUtils::CommandSequence sequence(reset.clearsType ? u"kBrodClearOverlayCmd"
                                                      : u"kBrodResetOverlayDefaultsCmd");
  const OverlayDefaults* defaults = FindDefaults(typeWord);
  // An unknown type with nothing to clear can leave the list empty, and then no labels are
  // written.
  if (const LabelList labels = ResetLabels(item, defaults, reset); !labels.empty()) {
    BROD_TRY(host::Labels().SetLabels(item, labels));
  }
  // The labels are what counts; the host's own setting follows them as far as it can.
  if (defaults && defaults->hostSetting) {
    (void)PassSettingToHost(item, defaults->hostSetting->LabelKey(), u"false");
  }
  // The sequence's own result is what the caller gets once the labels are written.
  return sequence.End();
}

}  // namespace brod
