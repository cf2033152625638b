/*
 * Describes each overlay setting once, as a constant that holds its names, its oldest package
 * format and its default. The label readers take such a constant, look up the text under
 * `LabelKey()`, parse it by the constant's type and use the default when there is no value; the
 * copying functions store it under `dictionaryKey`. Because the constant's type selects the
 * reader, a setting cannot be read as the wrong type by mistake. Several constants share a label
 * name on purpose and differ in a default, a legacy key or a dictionary key.
 */
#pragma once

// The settings of overlays. docs/overlay-labels.md says what they mean.

#include <cstdint>

#include "shared/versions.h"

namespace brod {

// Part of the key under which labels are stored in documents, so a change here would make existing
// labels unreadable.
inline constexpr WideView kLabelKeyPrefix = u"kOrvexQLMInteractivity_";

/// The names under which one setting is kept.
struct OverlayPropertyDescriptor {
  // Without the prefix. It may be empty, for a setting that has only a legacy key.
  WideView labelName;
  /// The key in older documents: of a keyed label, or of an item within the default label.
  WideView legacyKey;
  /// The key in an overlay description; empty when the setting has none.
  WideView dictionaryKey = {};
  /// The oldest package format that carries the setting. Every later one does too.
  VersionTriple minimumVersion = {};

  // The name "AutoStart" gives "kOrvexQLMInteractivity_AutoStart". Each call builds a new string,
  // which the caller owns.
  TWString LabelKey() const { return TWString(kLabelKeyPrefix).append(labelName); }
};

// An aggregate: the inner braces of a constant fill the descriptor and the value after them is the
// default. Names left off at the end of the inner braces stay empty.
template <class Value>
struct PropertyWithDefault : OverlayPropertyDescriptor {
  // Has no initializer, so a constant that omits it gets zero or false without any complaint from
  // the language.
  Value defaultValue;
};

using BoolProperty = PropertyWithDefault<bool>;
using IntProperty = PropertyWithDefault<std::int32_t>;
using RealProperty = PropertyWithDefault<double>;
/// Texts and files are empty by default.
struct StringProperty : OverlayPropertyDescriptor {};
// Has the same members as `StringProperty` but is a separate type, so that the path readers accept
// only file settings and the string readers only texts.
struct FileProperty : OverlayPropertyDescriptor {};

/// Each is {label name, legacy key, dictionary key, minimum version}, and then the default. Kinds
/// that share a label but not its default have a constant each.
namespace property {

// What an item is, and where its content is.
inline constexpr StringProperty kType{{u"Type", u"Type"}};
inline constexpr FileProperty kAssetList{{u"AssetList", u"AssetList"}};
// The same label can be read as raw text, as a file or as a folder, depending on the reader that
// is called.
inline constexpr FileProperty kURL{{u"URL", u"URL"}};

// Shared by several kinds.
inline constexpr BoolProperty kAutoStart{{u"AutoStart", u"AutoStart", u"AutoStart"}, false};
// In seconds, like the other delays and durations here.
inline constexpr RealProperty kAutoStartDelay{
    {u"AutoStartDelay", u"AutoStartDelay", u"AutoStartDelay"}, 0.0};
inline constexpr BoolProperty kReverseImageOrder{
    {u"ReverseImageOrder", u"ReverseImageOrder", u"ReverseImageOrder"}, false};
inline constexpr BoolProperty kCircularViewEnabled{
    {u"CircularViewEnabled", u"CircularViewEnabled", u"CircularViewEnabled"}, true};
inline constexpr BoolProperty kTapEnabled{{u"TapEnabled", u"TapEnabled", u"TapEnabled"}, false};
inline constexpr BoolProperty kAutoPlayStopAtLast{
    {u"AutoPlayStopAtLast", u"AutoPlayStopAtLast", u"AutoPlayStopAtLast"}, false};
// The three names differ: the label says "Swipe" where the dictionary says "Wipe". The last one
// has to match the key that the slideshow's `WriteKind` uses.
inline constexpr BoolProperty kSwipeStop{{u"SwipeStop", u"SS_WipeStop", u"WipeStop"}, false};

// Hyperlinks.
inline constexpr BoolProperty kAskFirst{
    {u"AskFirst", u"HL_reqNavConfirm=", u"RequireNavigationConfirmation"}, false};
// The equals sign is part of the legacy key, so that what follows the key in a default label
// starts right at the value.
inline constexpr BoolProperty kOpenInApp{{u"OpenInApp", u"HL_openInApp=", u"OpenInApplication"},
                                         true};

// Slideshows and multi-state objects.
inline constexpr IntProperty kSlideshowLoopCount{{u"LoopCount", u"Looping", u"Looping"}, -1};
inline constexpr BoolProperty kSlideshowSwipeEnabled{
    {u"SwipeEnabled", u"WipeEnabled", u"WipeEnabled"}, false};
// Has no dictionary key, so it is meant for the Read functions; `CopyLabelStringToDictionary`
// would store it under an empty key.
inline constexpr StringProperty kSlideshowOverlayID{
    {u"SlideshowOverlayID", u"SS_slideshowOverlayID="}};
inline constexpr RealProperty kIntervalDuration{
    {u"IntervalDuration", u"SS_autoTransitionDuration=", u"AutoTransitionDuration"}, 2.0};
inline constexpr BoolProperty kCrossFadeImages{
    {u"CrossFadeImages", u"SS_crossFadeImages=", u"CrossfadeImages"}, true};
inline constexpr RealProperty kCrossFadeImagesDelay{
    {u"CrossFadeImagesDelay", u"SS_crossFadeImagesDelay=", u"CrossfadeImagesDelay"}, 0.5};
// Reads the same label as `kCrossFadeImages` but stores it under another key, so one label can
// serve a slideshow or a multi-state object.
inline constexpr BoolProperty kStateTransitionEnabled{
    {u"CrossFadeImages", u"SS_crossFadeImages=", u"StateTransitionEnabled"}, true};
// The counterpart of `kCrossFadeImagesDelay` in the same way. A label of "1.5" gives 1.5 seconds
// through either constant, and an absent one gives 0.5.
inline constexpr RealProperty kStateTransitionDuration{
    {u"CrossFadeImagesDelay", u"SS_crossFadeImagesDelay=", u"StateTransitionDuration"}, 0.5};
inline constexpr BoolProperty kHideBeforePlaying{{u"HideBeforePlaying", u"SS_defaultSelected="},
                                                 false};

// The same settings, under the keys of the oldest slideshows.
inline constexpr BoolProperty kLegacySlideshowAutoStart{
    {u"AutoStart", u"SS_autoStart=", u"AutoStart"}, false};
// `LabelKey()` is the same as for `kAutoStartDelay`, so the label readers get the same answer from
// both. Only `legacyKey` sets them apart, and the defaults must stay equal for that to hold.
inline constexpr RealProperty kLegacySlideshowAutoStartDelay{
    {u"AutoStartDelay", u"SS_autoStartDelay=", u"AutoStartDelay"}, 0.0};
inline constexpr IntProperty kLegacySlideshowLoopCount{{u"LoopCount", u"SS_loopCount=", u"Looping"},
                                                       -1};
inline constexpr BoolProperty kLegacySlideshowReverseImageOrder{
    {u"ReverseImageOrder", u"SS_reverseImageOrder=", u"ReverseImageOrder"}, false};
// Unlike `kSwipeStop`, it has no dictionary key.
inline constexpr BoolProperty kLegacySlideshowSwipeStop{{u"SwipeStop", u"SS_circularViewEnabled="},
                                                        false};
inline constexpr BoolProperty kLegacySlideshowTapEnabled{
    {u"TapEnabled", u"SS_tapEnabled=", u"TapEnabled"}, false};
inline constexpr BoolProperty kLegacySlideshowSwipeEnabled{
    {u"SwipeEnabled", u"SS_swipeEnabled=", u"WipeEnabled"}, false};

// These two have no label of their own.
inline constexpr BoolProperty kDrawHighlight{{u"", u"SS_drawHighlight=", u"DrawHighlight"}, false};
// With an empty label name `LabelKey()` is just the prefix, which names no setting, so `legacyKey`
// is the only key that identifies this one.
inline constexpr IntProperty kSelectedHighlightColor{
    {u"", u"SS_selectedHighlight=", u"SelectedHighlightColor"}, 0};

// 360-degree viewers.
inline constexpr RealProperty kFramesPerSecond{
    {u"FramesPerSecond", u"FramesPerSecond", u"FramesPerSecond"}, 16.0};
// Same names as `kSlideshowLoopCount` but another default: without a "LoopCount" label a viewer
// gets 0 and a slideshow -1.
inline constexpr IntProperty kThreeSixtyLoopCount{{u"LoopCount", u"Looping", u"Looping"}, 0};
// On by default here, while `kSlideshowSwipeEnabled` is off.
inline constexpr BoolProperty kThreeSixtySwipeEnabled{
    {u"SwipeEnabled", u"WipeEnabled", u"WipeEnabled"}, true};

// Panoramas.
inline constexpr RealProperty kUpLimit{{u"UPLimit", u"UPLimit", u"UpLimit"}, 0.0};
// The limits and rotations are in degrees, and their defaults equal the initial values in
// `PanoramaOverlay`.
inline constexpr RealProperty kDownLimit{{u"DownLimit", u"DownLimit", u"DownLimit"}, 0.0};
inline constexpr RealProperty kLeftLimit{{u"LeftLimit", u"LeftLimit", u"LeftLimit"}, 0.0};
inline constexpr RealProperty kRightLimit{{u"RightLimit", u"RightLimit", u"RightLimit"}, 0.0};
inline constexpr RealProperty kRotateX{{u"RotateX", u"RotateX", u"RotateX"}, 0.0};
inline constexpr RealProperty kRotateY{{u"RotateY", u"RotateY", u"RotateY"}, 0.0};
// The three defaults fit together, as 70 lies between 30 and 80. Each label is read by itself, so
// a change to one default has to keep that order.
inline constexpr RealProperty kInitialFOV{{u"InitialFOV", u"InitialFOV", u"InitialFOV"}, 70.0};
inline constexpr RealProperty kMinimumFOV{{u"MinimumFOV", u"MinimumFOV", u"MinimumFOV"}, 30.0};
inline constexpr RealProperty kMaximumFOV{{u"MaximumFOV", u"MaximumFOV", u"MaximumFOV"}, 80.0};

// Web views.
inline constexpr BoolProperty kUseTransparentBackground{
    {u"UseTransparentBackground", u"UseTransparentBackground", u"UseTransparentBackground"}, false};
inline constexpr BoolProperty kUserInteractionEnabled{
    {u"UserInteractionEnabled", u"UserInteractionEnabled", u"UserInteractionEnabled"}, true};
inline constexpr BoolProperty kScaleContentToFit{
    {u"ScaleContentToFit", u"ScaleContentToFit", u"ScaleContentToFit"}, false};
// The fourth name in the braces is the oldest format that carries the setting. Constants without
// one keep the default `VersionTriple`.
inline constexpr BoolProperty kIsTrustedContent{
    {u"IsTrustedContent", u"IsTrustedContent", u"IsTrustedContent", kFormatVersion24}, false};

// Scrollable frames and other containers.
inline constexpr BoolProperty kWebViewOverlayContainer{
    {u"WebViewOverlayContainer", u"SS_WebViewOverlayContainer="}, false};
inline constexpr BoolProperty kUseInitialDesignView{
    {u"UseInitialDesignView", u"ScrollableFrameUseInitialDesignView"}, false};
// Plural in the label, singular in the dictionary, where it matches the key that the serializer
// writes for containers.
inline constexpr BoolProperty kShowScrollIndicators{
    {u"ShowScrollIndicators", u"ScrollableFrameShowScrollIndicators", u"ShowScrollIndicator"},
    true};
// An absent label and a label of "0" both read as 0; `HasLabelValue` tells them apart.
inline constexpr IntProperty kScrollDirection{
    {u"ScrollDirection", u"ScrollableFrameScrollDirection"}, 0};
// Without a label this reads as an empty text, and copying it stores nothing.
inline constexpr StringProperty kContainerAssetFormat{
    {u"ContainerAssetFormat", u"ContainerAssetFormat", u"ContainerAssetFormat"}};

// Audio and video.
inline constexpr BoolProperty kContinuePlayingInBackground{
    {u"ContinuePlayingInBackground", u"ContinuePlayingInBackground", u"ContinuePlayingInBackground",
     kFormatVersion23},
    false};
inline constexpr BoolProperty kPlayInline{{u"PlayInline", u"PlayInline", u"PlayInline"}, true};
inline constexpr BoolProperty kControlsByDefault{
    {u"ControlsByDefault", u"ControlsByDefault", u"ShowControlsByDefault"}, false};
// A label of "false" is needed to turn this off, since an absent one means true.
inline constexpr BoolProperty kAllowPause{
    {u"AllowPause", u"AllowPause", u"AllowPause", kFormatVersion23}, true};
inline constexpr BoolProperty kHideWhenFinishedPlaying{
    {u"HideWhenFinishedPlaying", u"HideWhenFinishedPlaying", u"HideWhenFinishedPlaying",
     kFormatVersion23},
    true};

// Ads.
inline constexpr StringProperty kSlotname{{u"Slotname", u"Slotname", u"Slotname"}};
inline constexpr StringProperty kSlotsize{{u"Slotsize", u"Slotsize", u"Slotsize"}};
// A list needs a keyed label to arrive whole. In a default label the comma ends the setting, so
// "a,b" would be read as "a"; the same goes for the two lists below.
inline constexpr StringProperty kKeywords{{u"Keywords", u"Keywords", u"Keywords"}};
inline constexpr StringProperty kBlockingKeywords{
    {u"BlockingKeywords", u"BlockingKeywords", u"BlockingKeywords"}};
inline constexpr StringProperty kKeyValuePairs{
    {u"KeyValuePairs", u"KeyValuePairs", u"KeyValuePairs"}};

}  // namespace property
}  // namespace brod
