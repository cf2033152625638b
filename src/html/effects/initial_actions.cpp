/*
 * Splits a page's initial effect into actions for loading the page and actions for when it comes
 * into view, the latter with and without videos. One sorter takes the parsed actions in their
 * order, because a delay waits there for the action after it and an item is compared with the one
 * before. Recognised effect calls mostly go to the autoplay lists, and the rest stays in the
 * initial list. The lists become text at the end, when it is known whether autoplay is
 * independent.
 */
#include "html/effects/initial_actions.h"

#include "host/html_effects.h"
#include "html/effects/effect_names.h"
#include "html/item_questions.h"
#include "overlays/overlay_properties.h"

namespace brod {
namespace {

class ActionSorter {
 public:
  ActionSorter(IDataBase& database, const InteractivitySwitches& switches,
               const OverlayObjects& objects)
      : database_(database), switches_(switches), objects_(objects) {}

  void Add(const EffectAction& action);
  InitialActions Finish();

 private:
  /// Answers the item that the call is about, or the null reference.
  UIDRef AddCall(EffectAction call);
  void AddMediaCall(const EffectAction& call, UIDRef media);
  void AddShowHideCall(const EffectAction& call, const ItemEffect& effect);
  void PlaceInAutoplay(const EffectAction& call, bool isVideo = false);
  void Place(ActionList& list, const EffectAction& action) const;
  WideString WriteAutoplayList(const ActionList& list) const;

  IDataBase& database_;
  const InteractivitySwitches& switches_;
  const OverlayObjects& objects_;

  ActionList initial_;
  ActionList autoplay_;
  ActionList noVideo_;
  /// They go wherever the next action goes.
  ActionList pendingDelays_;
  UIDRef previousItem_;
  bool independent_ = false;
  bool hasVideo_ = false;
  std::map<UIDRef, InitialActions::ShowHide> showHide_;
};

void ActionSorter::Add(const EffectAction& action) {
  if (action.kind == EffectAction::Kind::kNumber) {
    // Held back until the next action shows which list it belongs to. Delays after the last action
    // are placed nowhere.
    pendingDelays_.push_back(action);
    return;
  }
  if (action.kind == EffectAction::Kind::kCall) {
    const UIDRef item = AddCall(action);
    // Calls in a row on different items make autoplay independent. An unrecognised call answers
    // the null reference, so it differs from a real item before it, but the call after it is not
    // compared.
    if (previousItem_ && previousItem_ != item) independent_ = true;
    previousItem_ = item;
  } else if (action.IsWord(kIndependentWord)) {
    independent_ = true;
  } else {
    Place(initial_, action);
  }
  // Cleared here and not in Place, because one call may go into two lists and both need the
  // delays.
  pendingDelays_.clear();
}

UIDRef ActionSorter::AddCall(EffectAction call) {
  if (switches_.ReplaceResetWithSetForAutoPlay && call.name == Loom::kResetVerb) {
    call.name = Loom::kSetVerb;
  }
  const WideView name = IsEffectStateCall(call) ? WideView(call.arguments.front()) : WideView();
  if (const auto media = ParseMediaEffectName(database_, name)) {
    AddMediaCall(call, media->item);
    return media->item;
  }
  if (const auto animation = ParseAnimEffectName(database_, name)) {
    PlaceInAutoplay(call);
    return animation->item;
  }
  if (const auto visibility = ParseShowHideEffectName(database_, name)) {
    AddShowHideCall(call, *visibility);
    return visibility->item;
  }
  Place(initial_, call);
  return {};
}

void ActionSorter::AddMediaCall(const EffectAction& call, UIDRef media) {
  const UIDRef owner = GetMediaItemOwner(media);
  if (!objects_.HasItemObject(media) && !objects_.HasItemObject(owner)) {
    Place(initial_, call);
    return;
  }
  // The data file then says that it starts by itself.
  if (!switches_.UseAutoPlayEffectForMedia) return;

  const double delay = ReadLabelDouble(ScriptLabelReader(owner), property::kAutoStartDelay);
  // The label's delay is used when the list gives none, and once for calls in a row on the same
  // media. With a label delay of 2 s, a removal of "paused" and a reset of "running" get one
  // delay, before the removal: at the second call `media` equals `previousItem_`.
  if (media != previousItem_ && pendingDelays_.empty() && delay > kTolerance) {
    pendingDelays_.push_back(EffectAction::Delay(SecondsText(delay)));
    independent_ = true;
  }
  const auto supported = FindSupportedMediaItem(media);
  PlaceInAutoplay(call, supported && supported->kind == OverlayKind::kVideo);
}

void ActionSorter::AddShowHideCall(const EffectAction& call, const ItemEffect& effect) {
  if (call.name != Loom::kRemoveVerb) {
    PlaceInAutoplay(call);
  } else if (effect.suffix == Loom::kShowSuffix) {
    showHide_[effect.item].hide = true;
    PlaceInAutoplay(EffectAction::Call(Loom::kSetVerb, MakeHideEffectName(effect.item)));
  } else {
    showHide_[effect.item].show = true;
    PlaceInAutoplay(EffectAction::Call(Loom::kSetVerb, MakeShowEffectName(effect.item)));
  }
}

void ActionSorter::PlaceInAutoplay(const EffectAction& call, bool isVideo) {
  Place(autoplay_, call);
  if (!switches_.ShouldEmitNoVideoAutoPlaySequence) return;
  if (isVideo) {
    hasVideo_ = true;
  } else {
    Place(noVideo_, call);
  }
}

void ActionSorter::Place(ActionList& list, const EffectAction& action) const {
  list.insert(list.end(), pendingDelays_.begin(), pendingDelays_.end());
  list.push_back(action);
}

WideString ActionSorter::WriteAutoplayList(const ActionList& list) const {
  WideString text = WriteActionList(list);
  // The flag may be raised by the last action of all, so this must not run before every action was
  // added.
  if (independent_ && !list.empty()) PrependWithSpace(text, kIndependentWord);
  return text;
}

InitialActions ActionSorter::Finish() {
  // True when videos were all that autoplay had. Without the no-op call the second list would be
  // empty, which stands for "no difference", and the videos would start after all.
  const bool needsNoOp = hasVideo_ && noVideo_.empty();
  if (needsNoOp) noVideo_.push_back(EffectAction::Call(Loom::kSetVerb, WideString(kNoOpEffect)));

  InitialActions actions{.initial = WriteActionList(initial_),
                         .autoplay = WriteAutoplayList(autoplay_),
                         .noVideo = WriteAutoplayList(noVideo_),
                         .needsNoOp = needsNoOp,
                         .showHide = showHide_};
  if (actions.noVideo == actions.autoplay) actions.noVideo.clear();
  return actions;
}

}  // namespace

InitialActions AnalyzeEffectActions(WideView initialEffect, IDataBase& database,
                                    const InteractivitySwitches& switches,
                                    const OverlayObjects& objects) {
  ActionSorter sorter(database, switches, objects);
  for (const EffectAction& action : ParseActionList(initialEffect)) sorter.Add(action);
  return sorter.Finish();
}

}  // namespace brod
