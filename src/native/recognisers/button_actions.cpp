/*
 * Turns a button's enabled behaviours into the ordered list of actions that its overlay carries.
 * ReadButtonActions sends each behaviour before the first navigation to the media or the state
 * reader, and drops those for which the reader returns nothing. The navigation itself becomes a
 * start action on the link record, if the caller has one, and ends the list. The fade duration is
 * then derived from the finished list.
 */
#include "native/recognisers/button_actions.h"

#include <algorithm>

#include "host/hierarchy.h"
#include "host/media.h"
#include "native/item_queries.h"
#include "native/overlay_names.h"
#include "native/recognisers/recognisers.h"
#include "overlays/overlay_properties.h"
#include "shared/word_table.h"

namespace brod {
namespace {

constexpr BehaviorKind kNavigationKinds[] = {
    BehaviorKind::kFirstPage,    BehaviorKind::kLastPage, BehaviorKind::kNextPage,
    BehaviorKind::kPreviousPage, BehaviorKind::kGoToPage, BehaviorKind::kGoToUrl,
    BehaviorKind::kOpenFile,
};

constexpr Word<MediaMode> kMediaSelectors[] = {
    {kStartSelector, MediaMode::kPlay},
    {kStopSelector, MediaMode::kStop},
    {kPauseSelector, MediaMode::kPause},
};

constexpr Word<BehaviorKind> kStateSelectors[] = {
    {kChangeStateSelector, BehaviorKind::kGoToState},
    {kNextStateSelector, BehaviorKind::kNextState},
    {kPreviousStateSelector, BehaviorKind::kPreviousState},
};

constexpr WideView kStateAttribute = u"state";

UID PageOf(UIDRef item) { return host::Hierarchy().GetOwnerPage(item).uid; }

ButtonActionParam ActionOn(UIDRef target, WideView selector, Orientation orientation) {
  // The name is made for the page that the target is on, which need not be the button's page.
  return {.target = target,
          .selector = WideString(selector),
          .targetName = GetItemOverlayName(target, PageOf(target), orientation)};
}

std::optional<ButtonActionParam> ReadMediaAction(const Behavior& behavior,
                                                 Orientation orientation) {
  const bool isSound = behavior.kind == BehaviorKind::kSound;
  const bool plays =
      isSound ? IsSupportedSound(behavior.target) : IsSupportedMovie(behavior.target);
  // A mode that is not in the table gives an empty selector, and with it no action.
  const WideView selector = FindWord(kMediaSelectors, behavior.mode);
  if (!plays || selector.empty()) return std::nullopt;

  const UIDRef frame = host::Media().GetMediaFrame(behavior.target);
  // When the media's frame has an audio or video label with a valid URL, RecogniseLabelOverlay
  // makes the overlay for the frame, so the action has to aim at the frame and not at the media
  // inside it.
  ButtonActionParam action =
      ActionOn(IsLabelMediaWithUrl(frame) ? frame : behavior.target, selector, orientation);
  // Set for sounds alone; for a movie it stays false whether or not it loops.
  action.stopAtEnd = isSound && !behavior.loops;
  return action;
}

std::optional<ButtonActionParam> ReadStateAction(const Behavior& behavior,
                                                 Orientation orientation) {
  const UIDRef object = behavior.target;
  const WideView selector = FindWord(kStateSelectors, behavior.kind);
  // Kinds outside the state table end here, so the caller may pass in whatever is neither
  // navigation nor media.
  if (selector.empty() || !IsInteractiveMultiStateObject(object)) return std::nullopt;

  ButtonActionParam action = ActionOn(object, selector, orientation);
  action.attribute = kStateAttribute;
  // Without a state in the behaviour, `value` keeps its default.
  if (behavior.state) {
    action.value = GetStateOverlayName(object, *behavior.state, PageOf(object), orientation);
  }
  action.stopAtEnd = !behavior.loops;
  // Reversed order changes what next and previous mean, but not a jump to a named state, so the
  // label is not read for that.
  action.reverse = behavior.kind != BehaviorKind::kGoToState &&
                   ReadLabelBool(ScriptLabelReader(object), property::kReverseImageOrder);
  return action;
}

/// A button fades along with the first object that it sets, when that object asks for fading.
double ReadStateTransitionDuration(const std::vector<ButtonActionParam>& actions) {
  // Next and previous actions are skipped, and only the first object set to a state is asked. If
  // that one does not fade, the result is 0 even when a later one does.
  const auto first = std::ranges::find(actions, kChangeStateSelector, &ButtonActionParam::selector);
  if (first == actions.end()) return 0;
  const ScriptLabelReader label(first->target);
  const bool fades = HasLabelValue(label, property::kCrossFadeImages) &&
                     ReadLabelBool(label, property::kCrossFadeImages);
  return fades ? ReadLabelDouble(label, property::kCrossFadeImagesDelay) : 0;
}

}  // namespace

bool IsNavigation(BehaviorKind kind) { return std::ranges::count(kNavigationKinds, kind) != 0; }

ButtonParams ReadButtonActions(UIDRef button, const NTXOverlayParams* link,
                               Orientation orientation) {
  ButtonParams params;
  for (const Behavior& behavior : GetEnabledBehaviors(button)) {
    if (IsNavigation(behavior.kind)) {
      if (link) {
        params.actions.push_back(
            {.selector = WideString(kStartSelector), .targetName = GetLinkOverlayName(*link)});
      }
      // The list ends at the first navigation even when there is no link to start: sound, page,
      // movie gives the sound action and, if there is a link, its start action, but never the
      // movie.
      break;
    }
    const bool isMedia =
        behavior.kind == BehaviorKind::kMovie || behavior.kind == BehaviorKind::kSound;
    const auto action =
        isMedia ? ReadMediaAction(behavior, orientation) : ReadStateAction(behavior, orientation);
    if (action) params.actions.push_back(*action);
  }
  params.stateTransitionDuration = ReadStateTransitionDuration(params.actions);
  return params;
}

}  // namespace brod
