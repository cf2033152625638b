/*
 * Decides, kind by kind, whether two description dictionaries define the same overlay. The switch
 * at the end picks the parts that matter for a kind, and the helpers above it compare them. Most
 * settings are compared through property descriptors that carry both key and default, so a missing
 * setting equals one that spells out its default. Numbers are compared with a tolerance and
 * strings exactly. The comparisons only read the dictionaries, and a single difference is enough
 * for false.
 */
#include "native/registry/overlay_equality.h"

#include <cmath>

#include "native/registry/binding_equality.h"
#include "native/registry/description_values.h"
#include "overlays/property_descriptors.h"

namespace brod {
namespace {

using namespace property;

// Settings that no label holds under these keys.
constexpr BoolProperty kIsClockwise{{{}, {}, u"IsClockwise"}, !kReverseImageOrder.defaultValue};
// The default is true, so a container without this key equals one that allows swiping and differs
// from one that forbids it.
constexpr BoolProperty kAllowCircularSwiping{{{}, {}, u"AllowCircularSwiping"}, true};
constexpr BoolProperty kHiddenUntilTriggered{{{}, {}, u"HiddenUntilTriggered"}, false};
constexpr RealProperty kTransitionDuration{{{}, {}, u"StateTransitionDuration"}, 0.0};

// The limit itself is excluded: a difference of exactly kTolerance counts as a difference.
bool Near(double a, double b) { return std::abs(a - b) < kTolerance; }
bool Near(const TWPoint& a, const TWPoint& b) { return Near(a.x, b.x) && Near(a.y, b.y); }

bool SameSetting(const ObjectPtr& a, const ObjectPtr& b, const BoolProperty& setting) {
  return GetDictBool(a, setting.dictionaryKey).value_or(setting.defaultValue) ==
         GetDictBool(b, setting.dictionaryKey).value_or(setting.defaultValue);
}

// Takes the numeric settings, whole or not, and reads them as reals. For bool and string settings
// the compiler prefers the plain overloads, so adding a new type of property means checking which
// overload it lands in.
template <class Number>
bool SameSetting(const ObjectPtr& a, const ObjectPtr& b,
                 const PropertyWithDefault<Number>& setting) {
  return Near(GetDictReal(a, setting.dictionaryKey).value_or(setting.defaultValue),
              GetDictReal(b, setting.dictionaryKey).value_or(setting.defaultValue));
}

// Has no default to fall back on: a missing string equals an empty one.
bool SameSetting(const ObjectPtr& a, const ObjectPtr& b, const StringProperty& setting) {
  return SameString(a, b, setting.dictionaryKey);
}

// Folds over the settings with &&, so it stops at the first that differs. With no settings it
// would be true.
bool SameSettings(const ObjectPtr& a, const ObjectPtr& b, const auto&... settings) {
  return (SameSetting(a, b, settings) && ...);
}

bool SameAssetLocation(const ObjectPtr& a, const ObjectPtr& b) {
  return SameString(a, b, u"AssetLocation");
}

/// The same URL or file, started in the same way.
bool SamePlayback(const ObjectPtr& a, const ObjectPtr& b) {
  const auto file = GetDictFile(a, u"File");
  // One match is enough: with equal URLs the files are not compared, and with equal files the URLs
  // may differ. Two descriptions that have neither are unequal.
  return (SameRequiredString(a, b, u"URL") || (file && file == GetDictFile(b, u"File"))) &&
         SameSettings(a, b, kAutoStart, kAutoStartDelay);
}

bool ImagePansEqual(const ObjectPtr& a, const ObjectPtr& b) {
  // A missing viewport or anchor reads as a default-constructed one, so two descriptions that both
  // lack it agree. All four edges are compared, which makes a viewport that is moved at the same
  // size a difference.
  const TWRect viewA = GetDictRect(a, u"ViewportBounds").value_or(TWRect());
  const TWRect viewB = GetDictRect(b, u"ViewportBounds").value_or(TWRect());
  return Near(viewA.LeftTop(), viewB.LeftTop()) && Near(viewA.right, viewB.right) &&
         Near(viewA.bottom, viewB.bottom) &&
         Near(GetDictPoint(a, u"AnchorPoint").value_or(TWPoint()),
              GetDictPoint(b, u"AnchorPoint").value_or(TWPoint()));
}

bool ButtonAssetsEqual(const ObjectPtr& a, const ObjectPtr& b) {
  const auto idA = GetDictString(a, u"ID");
  const auto idB = GetDictString(b, u"ID");
  // An empty ID goes with any other ID, and two absent ones go together, but an absent one does
  // not go with a present one. Otherwise "b1_P" pairs with "b1_L" and not with "b2_L".
  const bool sameID =
      idA && idB ? idA->empty() || idB->empty() || SameButForOrientation(*idA, *idB) : !idA && !idB;
  return sameID && GetDictString(a, u"Tag") == GetDictString(b, u"Tag");
}

bool ButtonsEqual(const ObjectPtr& a, const ObjectPtr& b) {
  return SameSetting(a, b, kTransitionDuration) && SamePixelSize(a, b) &&
         GetDictValue(a, u"AssetList") && SameElements(a, b, u"AssetList", ButtonAssetsEqual) &&
         BindingListsEqual(a, b);
}

bool SameID(const ObjectPtr& a, const ObjectPtr& b) { return SameString(a, b, u"ID"); }

// The state shown first: the one named, else the first in the array. With states "A" and "B",
// naming "A" is thus the same as naming none.
WideString DefaultStateOf(const ObjectPtr& states) {
  const std::vector<ObjectPtr> all = ElementsAt(states, u"StatesArray");
  return GetDictString(states, u"DefaultState")
      .value_or(all.empty() ? WideString() : StringAt(all.front(), u"ID"));
}

bool StatesEqual(const ObjectPtr& a, const ObjectPtr& b) {
  const auto sameState = [](const ObjectPtr& stateA, const ObjectPtr& stateB) {
    return SameID(stateA, stateB) && SameElements(stateA, stateB, u"Items", SameID);
  };
  // States must agree in ID and order, and so must the items in each. Those items are compared by
  // ID alone, so a change inside one does not show here.
  return !a == !b && SameElements(a, b, u"StatesArray", sameState) &&
         DefaultStateOf(a) == DefaultStateOf(b);
}

bool EventHandlersEqual(const ObjectPtr& a, const ObjectPtr& b) {
  return SameRequiredString(a, b, u"Type") && SameRequiredString(a, b, u"Handler");
}

bool ContainersEqual(const ObjectPtr& a, const ObjectPtr& b) {
  return SameString(a, b, u"LayoutPolicy") &&
         SameSettings(a, b, kShowScrollIndicators, kAllowCircularSwiping, kHiddenUntilTriggered,
                      kStateTransitionEnabled, kTransitionDuration) &&
         SameElements(a, b, u"EventHandlers", EventHandlersEqual) &&
         StatesEqual(GetDictValue(a, u"States"), GetDictValue(b, u"States")) &&
         BindingListsEqual(a, b);
}

}  // namespace

bool OverlayDictionariesEqual(OverlayKind kind, const ObjectPtr& a, const ObjectPtr& b) {
  switch (kind) {
    case OverlayKind::kAudio:
      return SameAssetLocation(a, b) && SamePlayback(a, b) &&
             SameSettings(a, b, kContinuePlayingInBackground);
    case OverlayKind::kVideo:
      return SamePlayback(a, b) && SameSettings(a, b, kPlayInline, kControlsByDefault, kAllowPause,
                                                kHideWhenFinishedPlaying);
    case OverlayKind::kImagePan:
      return SameAssetLocation(a, b) && ImagePansEqual(a, b);
    case OverlayKind::kPanorama:
      return SameAssetLocation(a, b) &&
             SameSettings(a, b, kUpLimit, kDownLimit, kLeftLimit, kRightLimit, kRotateX, kRotateY,
                          kInitialFOV, kMinimumFOV, kMaximumFOV);
    case OverlayKind::kWebView:
      return SameAssetLocation(a, b) && SamePlayback(a, b) &&
             SameSettings(a, b, kUseTransparentBackground, kUserInteractionEnabled,
                          kScaleContentToFit);
    case OverlayKind::kScrollableContent:
      // Each orientation has a page of its own, which shows what the frame holds there.
      return SameSettings(a, b, kUseTransparentBackground, kUserInteractionEnabled,
                          kScaleContentToFit, kAutoStart, kAutoStartDelay);
    case OverlayKind::kThreeSixty:
      return SameAssetLocation(a, b) &&
             SameSettings(a, b, kThreeSixtyLoopCount, kAutoStart, kAutoStartDelay, kIsClockwise,
                          kTapEnabled, kThreeSixtySwipeEnabled, kCircularViewEnabled,
                          kAutoPlayStopAtLast, kFramesPerSecond);
    case OverlayKind::kAd:
      return SameString(a, b, u"Provider") &&
             SameSettings(a, b, kSlotsize, kSlotname, kKeywords, kBlockingKeywords, kKeyValuePairs);
    case OverlayKind::kContainer:
      return ContainersEqual(a, b);
    case OverlayKind::kButton:
      return ButtonsEqual(a, b);
    // Identical descriptions of a kind not listed are unequal too, so a new kind needs a case here
    // before its descriptions can pair by content.
    default:
      return false;
  }
}

}  // namespace brod
