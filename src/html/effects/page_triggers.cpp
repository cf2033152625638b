/*
 * Prepares what a page does when it opens: it settles the starting member of effect groups and
 * turns the initial effect into triggers for the viewer's load and autoplay events. The starting
 * members are collected first and then handed to the trigger builder, which sets them after the
 * page's own initial actions. Objects that start hidden get an initialisation effect in place of
 * their first state, and the lists that show them are rewritten to take it back. Effects that the
 * new triggers name are added to the style sheet on the way.
 */
#include "html/effects/page_triggers.h"

#include <algorithm>

#include "host/html_effects.h"
#include "html/effects/effect_names.h"
#include "html/effects/initial_actions.h"
#include "html/effects/slideshow_actions.h"
#include "html/effects/style_nodes.h"

namespace brod {
namespace {

using Loom::CHTMLNode;
using Loom::NodeType;

constexpr WideView kInitialEvent = u"orvex-qlm-triggerinitialeffects";
constexpr WideView kAutoplayEvent = u"orvex-qlm-triggerautoplayeffects";
constexpr WideView kNoVideoEvent = u"orvex-qlm-triggerautoplayeffects-novideo";

/// Of a hidden multi-state object: until it is shown, none of its buttons looks pressed.
constexpr WideView kObjectInitSuffix = u"_MSOB_init";
// States are numbered from 1, so the number of states is also the number of the last one.
constexpr std::size_t kFirstState = 1;

// Looks at the page's direct children and skips groups whose text can't be parsed. The visitor
// gets a parsed copy: a change to it reaches the page when WriteMembers puts it back.
template <class Visit>
void ForEachEffectGroup(const CHTMLNode& page, Visit visit) {
  for (const Loom::NodePtr& node : page.GetChildren()) {
    if (node->GetType() != NodeType::kStyleBlock || node->GetName() != Loom::kEffectGroupBlock) {
      continue;
    }
    auto group = ParseEffectGroupMembers(node->GetAttribute(Loom::kGroupMembersArgument));
    if (group) visit(*node, *group);
  }
}

void WriteMembers(CHTMLNode& node, const EffectGroup& group) {
  node.SetAttribute(Loom::kGroupMembersArgument, MakeGroupMembersText(group.name, group.members));
}

/// The effect of the last state, when `member` is a state of a reversed slideshow.
std::optional<WideString> GetReversedInitialState(IDataBase& database, WideView member) {
  const auto object = ParseStateEffectName(database, member);
  if (!object || !IsReversedSlideshow(*object)) return std::nullopt;
  // With five states the answer is the effect of state 5. An object without states has no last one
  // and keeps the member it had.
  const std::size_t count = host::Interactivity().GetStates(*object).size();
  if (count == 0) return std::nullopt;
  return MakeStateEffectName(*object, count);
}

/// An item's show effect always stands before its hide effect, which so wins when both are set.
void EnsureShowHideEffect(CHTMLNode& styleSheet, UIDRef item, bool show) {
  const WideString name = show ? MakeShowEffectName(item) : MakeHideEffectName(item);
  CHTMLNode* other = nullptr;
  for (CHTMLNode* effect :
       styleSheet.FindAllByMetadata(Loom::kShowHideEffectKey, item.uid, NodeType::kStyleBlock)) {
    if (effect->GetAttribute(Loom::kEffectNameArgument) == name) return;
    other = effect;
  }
  // A new show effect goes straight before the hide effect. A new hide effect also lands before
  // the other at first, and the next line then moves the show effect in front of it.
  const CHTMLNode& added = styleSheet.InsertBefore(MakeShowHideEffect(item, show), other);
  if (!show && other) styleSheet.InsertBefore(other->Detach(), &added);
}

void EnsureNoOpEffect(CHTMLNode& styleSheet) {
  // The metadata marks the block as present, so that further pages sharing the style sheet don't
  // add it again.
  if (styleSheet.FindByMetadata(kNoOpEffect, true, NodeType::kStyleBlock)) return;
  CHTMLNode& effect = styleSheet.Prepend(MakeEffectBlock(kNoOpEffect));
  effect.SetMetadata(kNoOpEffect, true);
  effect.Append(std::make_unique<Loom::CHTMLStyleComment>(u"Intentional no-op"));
}

InitialActions TakeInitialEffect(CHTMLNode& styleSheet, const CHTMLNode& page, IDataBase& database,
                                 const brod_loom::ILoomCallback& callback) {
  CHTMLNode* found = FindInitialEffectProperty(page);
  if (!found) return {};
  // The property leaves the page, since the triggers replace it, but must stay alive here: its
  // value and its metadata are still read below.
  const Loom::NodePtr property = found->Detach();
  InitialActions actions =
      AnalyzeEffectActions(property->GetValue(), database, callback.Switches(), callback.Objects());
  PrependWithSpace(actions.autoplay, GetMetadataText(*property, kAutoplayEffectKey));

  for (const auto& [item, needs] : actions.showHide) {
    if (needs.show) EnsureShowHideEffect(styleSheet, item, true);
    if (needs.hide) EnsureShowHideEffect(styleSheet, item, false);
  }
  if (actions.needsNoOp) EnsureNoOpEffect(styleSheet);
  return actions;
}

/// Takes back the initialisation effect of each of `objects` before an action shows it.
void RewriteMsoShowActions(ActionList& actions, IDataBase& database,
                           const std::set<UIDRef>& objects, bool resetsState) {
  ActionList rewritten;
  for (EffectAction& action : actions) {
    const auto effect = IsSetCall(action)
                            ? ParseShowHideEffectName(database, action.arguments.front())
                            : std::nullopt;
    if (effect && objects.contains(effect->item)) {
      // With `resetsState`, setting the show effect of an object becomes three calls: set state 1,
      // remove the initialisation effect, set the show effect. Without it the first is left out,
      // and the object's state is not touched.
      if (resetsState) {
        rewritten.push_back(
            EffectAction::Call(Loom::kSetVerb, MakeStateEffectName(effect->item, kFirstState)));
      }
      rewritten.push_back(
          EffectAction::Call(Loom::kRemoveVerb, MakeEffectName(effect->item, kObjectInitSuffix)));
    }
    rewritten.push_back(std::move(action));
  }
  actions = std::move(rewritten);
}

void RewriteObjectTriggers(const CHTMLNode& page, IDataBase& database,
                           const std::set<UIDRef>& objects, const MultiStateRegistry& registry) {
  for (const UIDRef object : objects) {
    // The items inside the states count too, as a button there may have a trigger that shows one
    // of the objects.
    std::set<UIDRef> items = registry.GetStateItems(object);
    items.insert(object);
    for (const UIDRef item : items) {
      CHTMLNode* property = FindTriggerEffectProperty(page, item);
      if (!property) continue;
      RewriteActions(*property, [&](ActionList& actions) {
        RewriteMsoShowActions(actions, database, objects, false);
      });
    }
  }
}

/// Of the calls that set a state of one object, keeps the first.
void DedupeInitialSetActions(TriggerMap& triggers, IDataBase& database) {
  const auto initial = triggers.find(kInitialEvent);
  if (initial == triggers.end()) return;
  ActionList kept;
  std::set<UIDRef> seen;
  for (EffectAction& action : ParseActionList(initial->second)) {
    const auto object =
        IsSetCall(action) ? ParseStateEffectName(database, action.arguments.front()) : std::nullopt;
    // Actions that set no state all pass, and delays with them. If the list sets state 3 of an
    // object and later state 1 of the same one, state 3 stays.
    if (!object || seen.insert(*object).second) kept.push_back(std::move(action));
  }
  initial->second = WriteActionList(kept);
}

TriggerMap MakePageTriggers(InitialActions actions, const InteractivitySwitches& switches) {
  if (!actions.initial.empty() && switches.ShouldMakeInitEffectsIndependent) {
    PrependWithSpace(actions.initial, kIndependentWord);
  }
  TriggerMap triggers{{WideString(kInitialEvent), actions.initial},
                      {WideString(kAutoplayEvent), actions.autoplay},
                      {WideString(kNoVideoEvent), actions.noVideo}};
  // An event without actions gets no trigger. For the event without videos, an empty text means
  // that the autoplay actions serve there as well.
  std::erase_if(triggers, [](const auto& trigger) { return trigger.second.empty(); });
  return triggers;
}

}  // namespace

std::vector<WideString> CollectBangInitials(const CHTMLNode& page, IDataBase& database) {
  std::vector<WideString> initials;
  ForEachEffectGroup(page, [&](CHTMLNode& node, const EffectGroup& group) {
    // Written back even when nothing was marked; the text is made from the name and the members,
    // without the marker.
    WriteMembers(node, group);
    if (group.initial.empty()) return;
    initials.push_back(GetReversedInitialState(database, group.initial).value_or(group.initial));
  });
  return initials;
}

std::vector<WideString> MarkReversedInitials(const CHTMLNode& page, IDataBase& database) {
  std::vector<WideString> initials;
  ForEachEffectGroup(page, [&](CHTMLNode& node, EffectGroup& group) {
    if (group.initial.empty()) return;
    initials.push_back(group.initial);
    if (const auto last = GetReversedInitialState(database, group.initial)) {
      // The members are held without their marker, so marking the last state and writing the group
      // back also takes the marker off the earlier one.
      std::ranges::replace(group.members, *last, *last + WideString(Loom::kInitialMarker));
      WriteMembers(node, group);
    }
  });
  return initials;
}

void BuildInitialAndAutoplayTriggers(CHTMLNode& styleSheet, CHTMLNode& page, IDataBase& database,
                                     const brod_loom::ILoomCallback& callback,
                                     const std::vector<WideString>& initialMembers) {
  const MultiStateRegistry& registry = callback.MultiStates();
  InitialActions actions = TakeInitialEffect(styleSheet, page, database, callback);

  std::set<UIDRef> hiddenObjects;
  // A copy, because the name may be replaced below while the caller's list stays as it is.
  for (WideString effect : initialMembers) {
    const UIDRef object = ParseStateEffectName(database, effect).value_or(UIDRef{});
    // A hidden object with items in its states begins with the initialisation effect, whose block
    // the registry fills. Others simply set the member that was passed in.
    if (host::Interactivity().IsHiddenUntilTriggered(object) &&
        !registry.GetStateItems(object).empty()) {
      effect = MakeEffectName(object, kObjectInitSuffix);
      registry.WriteStateEffects(object, page.Append(MakeEffectBlock(effect)));
      hiddenObjects.insert(object);
    }
    // Appended after the page's own actions, so that a state chosen there comes first and wins
    // when duplicates are removed. It also has to happen before the triggers are made, which may
    // put a word in front of the whole list.
    AppendWithSpace(actions.initial, MakeCallText(Loom::kSetVerb, effect));
  }

  TriggerMap triggers = MakePageTriggers(std::move(actions), callback.Switches());
  RewriteActions(triggers, [&](ActionList& list) {
    RewriteMsoShowActions(list, database, hiddenObjects, true);
  });
  // Here the state is not reset, unlike in the page's own triggers above.
  RewriteObjectTriggers(page, database, hiddenObjects, registry);
  // Runs after the rewriting, which may itself have added calls that set state 1.
  DedupeInitialSetActions(triggers, database);
  if (triggers.empty()) return;
  page.Prepend(std::make_unique<Loom::CHTMLStyleProperty>(Loom::kTriggerEffectProperty,
                                                          WriteTriggerList(triggers)));
}

}  // namespace brod
