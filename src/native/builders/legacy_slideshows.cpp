/*
 * Describes a multi-state object and the buttons that control it as a "Slideshow". The buttons are
 * first sorted into those that go to one state and those that step back or forth; then the states
 * worth showing are rendered, and the resulting list of items becomes the asset list and the
 * button list. An item may carry a picture, a button or both, and each of the two lists takes only
 * the part that it needs.
 */
#include <map>

#include "native/assets/asset_entries.h"
#include "native/assets/item_pictures.h"
#include "native/builders/builders.h"
#include "native/builders/descriptions.h"
#include "native/item_queries.h"
#include "native/overlay_geometry.h"
#include "native/overlay_names.h"
#include "native/registry/slideshow_sharing.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

/// A slide, a slide with one of its buttons, or a button that steps through the slides.
struct SlideshowItemRawData {
  /// The name of the slide's picture, or where the button steps to.
  WideString id;
  // Has no path for a button that steps, which has no slide of its own.
  LXFile image = {};
  // Is null for a slide that no button goes to.
  UIDRef button = {};
  bool stopEnabled = false;
};

struct SlideshowButtons {
  // Several buttons may go to the same state, and they keep the order in which the record lists
  // them.
  std::map<StateIndex, UIDList> byState;
  std::vector<SlideshowItemRawData> steppers;
};

SlideshowButtons ClassifyButtons(const NTXOverlayParams& record) {
  constexpr std::pair<BehaviorKind, WideView> kSteps[] = {
      {BehaviorKind::kPreviousState, kPreviousSlideTarget},
      {BehaviorKind::kNextState, kNextSlideTarget}};

  SlideshowButtons buttons;
  for (const UIDRef button : record.slideshowButtons) {
    // Going to a state takes precedence: such a button is not also looked at as a stepper. A
    // button that does neither is left out.
    if (const auto state = FindChangeStateIndex(record.slideshowItem, button)) {
      buttons.byState[*state].push_back(button);
      continue;
    }
    for (const auto& [kind, target] : kSteps) {
      if (const auto step = FindStateStepBehavior(record.slideshowItem, button, kind)) {
        // A step that does not loop has to stop at the end, so `stopEnabled` is the opposite of
        // `loops`. The first kind that matches wins, previous before next.
        buttons.steppers.push_back({WideString(target), {}, button, !step->loops});
        break;
      }
    }
  }
  return buttons;
}

/// Whether a reader gets to see the states that no button goes to.
bool ShowsEveryState(UIDRef object, const SlideshowButtons& buttons) {
  constexpr std::size_t kToggleStates = 2;
  // An object with exactly two states that is visible before it plays counts as a toggle.
  const bool isToggle = host::Interactivity().GetStates(object).size() == kToggleStates &&
                        IsShownBeforePlaying(object);
  return HasSlideshowInteraction(object) || !buttons.steppers.empty() || isToggle;
}

bool IsStillPicture(UIDRef object, StateIndex state) {
  return CheckStateContent(host::Interactivity().GetStateItem(object, state));
}

/// A picture that has no area is left out, as one of a state that does not exist is.
ErrorCode RenderItemStateImage(UIDRef item, StateIndex state, const NativeOverlayContext& context,
                               LXFile& file) {
  // Success with no path in `file` means that there is no picture, so callers have to test the
  // path as well as the error code.
  if (GetOverlayBounds(item, context.articleWidth).IsEmpty()) return kSuccess;
  return RenderItemToPng({item, state}, context, file);
}

ErrorCode CollectItems(const NTXOverlayParams& record, std::vector<SlideshowItemRawData>& items) {
  const UIDRef object = record.slideshowItem;
  SlideshowButtons buttons = ClassifyButtons(record);
  const bool showsEveryState = ShowsEveryState(object, buttons);

  for (const StateIndex state : host::Interactivity().GetStates(object)) {
    // The lookup adds an empty list for a state that has no button, which is why `buttons` cannot
    // be const.
    const UIDList& stateButtons = buttons.byState[state];
    // A state that a button goes to is always taken. Any other needs both a slideshow that shows
    // every state and content that passes the check.
    if (stateButtons.empty() && !(showsEveryState && IsStillPicture(object, state))) continue;
    LXFile image;
    BROD_TRY(RenderItemStateImage(object, state, record.context, image));
    if (!image.HasPath()) continue;

    // A state without buttons gives one item, and a state with two buttons gives two items that
    // share one picture.
    if (stateButtons.empty()) items.push_back({image.BaseName(), image});
    for (const UIDRef button : stateButtons) items.push_back({image.BaseName(), image, button});
  }
  // The steppers go last, after all the slides.
  items.insert(items.end(), buttons.steppers.begin(), buttons.steppers.end());
  return kSuccess;
}

/// `id` stays empty when the button has no such picture.
ErrorCode AddButtonImage(const NTXOverlayParams& record, UIDRef button, StateIndex state,
                         AssetList& assets, WideString& id) {
  LXFile image;
  BROD_TRY(RenderItemStateImage(button, state, record.context, image));
  if (!image.HasPath()) return kSuccess;
  // The name is built from the button and its state, not taken from the file, and it is set only
  // once a picture is known to exist.
  id = MakeStateImageName(button, state, record.ownerPage, record.context.orientation);
  return assets.AddFolderAsset(id, {image});
}

ErrorCode BuildSlideshowOverlay(const ObjectPtr& slideshow, const NTXOverlayParams& record,
                                const std::vector<SlideshowItemRawData>& items) {
  AssetList assets;
  std::vector<ObjectPtr> buttons;
  for (const SlideshowItemRawData& item : items) {
    if (item.image.HasPath()) BROD_TRY(assets.AddFolderAsset(item.id, {item.image}));
    // A slide without a button gives an asset and no entry in the button list.
    if (!item.button) continue;

    WideString thumbnailID;
    WideString selectedID;
    BROD_TRY(AddButtonImage(record, item.button, kButtonNormalState, assets, thumbnailID));
    BROD_TRY(AddButtonImage(record, item.button, kButtonDownState, assets, selectedID));
    buttons.push_back(
        DictionaryOf({{u"TargetID", item.id},
                      {u"ThumbnailID", thumbnailID},
                      {u"SelectedID", selectedID},
                      {u"StopEnabled", item.stopEnabled},
                      {u"Bounds", GetOverlayBounds(item.button, record.context.articleWidth)}}));
  }
  SetDictEntries(slideshow, {{u"AssetList", assets.Array()}, {u"ButtonList", ArrayOf(buttons)}});
  return kSuccess;
}

}  // namespace

ErrorCode BuildLegacySlideshow(const PageBuild& build, const NTXOverlayParams& record,
                               ObjectPtr& out) {
  const UIDRef object = record.slideshowItem;
  // Comes first, because the collecting below asks the object for its states.
  if (!host::Interactivity().IsMultiStateObject(object)) return kNotAMultiStateObjectErr;
  std::vector<SlideshowItemRawData> items;
  BROD_TRY(CollectItems(record, items));

  out = NewDescription(build, u"Slideshow", record.Id(),
                       GetOverlayBounds(object, record.context.articleWidth));
  // The labels and the bounds come from the slideshow object, which the record holds apart from
  // its own item.
  CopySlideshowLabelsToDictionary(out, object);
  return BuildSlideshowOverlay(out, record, items);
}

}  // namespace brod
