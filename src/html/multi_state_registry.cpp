/*
 * Keeps one map from each object to its buttons and one from each button back to its object, and
 * turns them into style rules. Objects and buttons have to be registered before effects are asked
 * for, since unregistered ones yield no rules. The decision to fade goes through one function, so
 * visibility, opacity and transitions agree on which objects fade.
 */
#include "html/multi_state_registry.h"

#include "host/hierarchy.h"
#include "host/html_effects.h"
#include "html/effects/action_lists.h"
#include "html/effects/effect_names.h"
#include "html/effects/style_nodes.h"
#include "html/item_questions.h"

namespace brod {
namespace {

void AddOpacity(Loom::CHTMLNode& rule, bool opaque) {
  rule.AddProperty(u"opacity", opaque ? u"1" : u"0");
}

// Writes a rule for each of the button's two appearances that exists. An active button shows the
// down one and hides the normal one; an inactive button does the reverse. A button without a down
// state gets no rules.
void WriteStateItemVisibility(UIDRef button, Loom::CHTMLNode& effect, bool crossFade, bool active) {
  const IInteractivity& interactive = host::Interactivity();
  if (!interactive.HasState(button, kButtonDownState)) return;
  for (const StateIndex state : {kButtonNormalState, kButtonDownState}) {
    const UIDRef appearance = interactive.GetStateItem(button, state);
    if (!appearance) continue;
    const bool shown = active == (state == kButtonDownState);
    Loom::CHTMLNode& rule = AppendClassRule(effect, MakeClassEffectName(appearance));
    if (crossFade) {
      AddOpacity(rule, shown);
    } else {
      rule.AddProperty(Loom::kVisibilityProperty, shown ? u"visible" : u"hidden");
    }
  }
}

/// The item itself counts.
UIDRef NearestOfKind(UIDRef item, ItemKind kind) {
  const IHierarchy& hierarchy = host::Hierarchy();
  while (item && hierarchy.GetKind(item) != kind) item = hierarchy.GetParent(item);
  return item;
}

}  // namespace

void MultiStateRegistry::RegisterMultiStateObjectState(UIDRef object, UIDRef button,
                                                       std::optional<StateIndex> state) {
  // Also creates the object's entry if it has none; a repeated call for the same pair replaces the
  // state.
  objects_[object][button] = state;
  stateOwners_[button] = object;
}

void MultiStateRegistry::ClearMultiStateObjects() {
  objects_.clear();
  stateOwners_.clear();
}

UIDRef MultiStateRegistry::FindMultiStateObjectOfItem(UIDRef button) const {
  const auto found = stateOwners_.find(button);
  return found == stateOwners_.end() ? UIDRef{} : found->second;
}

std::set<UIDRef> MultiStateRegistry::GetStateItems(UIDRef object) const {
  std::set<UIDRef> buttons;
  for (const auto& [button, state] : ButtonsOf(object)) buttons.insert(button);
  return buttons;
}

void MultiStateRegistry::WriteActiveStateEffects(UIDRef object, std::optional<StateIndex> active,
                                                 Loom::CHTMLNode& effect) const {
  const bool crossFade = CrossFadeDelayOf(object).has_value();
  for (const auto& [button, state] : ButtonsOf(object)) {
    // Buttons registered without a state are left alone. When active is empty, no stored state
    // equals it, so the rest come out unpressed.
    if (state) WriteStateItemVisibility(button, effect, crossFade, state == active);
  }
}

bool MultiStateRegistry::AddCrossFadeOpacity(UIDRef item, Loom::CHTMLNode& rule,
                                             bool opaque) const {
  const UIDRef button = NearestOfKind(item, ItemKind::kButton);
  // A button that goes to a state need not lie inside its object, so the object is taken from the
  // registry; other items look for it among their ancestors.
  const UIDRef object = GetGoToStateTarget(button, StateChanges::kGoToState)
                            ? OwnerOrItself(button)
                            : NearestOfKind(item, ItemKind::kMultiState);
  if (!CrossFadeDelayOf(object)) return false;
  AddOpacity(rule, opaque);
  return true;
}

void MultiStateRegistry::AddCrossFadeTransitions(UIDRef item, const Loom::CHTMLNode& region) const {
  const auto delay = CrossFadeDelayOf(OwnerOrItself(item));
  if (!delay) return;
  const IInteractivity& interactive = host::Interactivity();
  for (const StateIndex state : interactive.GetStates(item)) {
    if (Loom::CHTMLNode* node = FindItemRegion(region, interactive.GetStateItem(item, state))) {
      node->AddProperty(u"-orvex-transition", u"opacity " + SecondsText(*delay));
    }
  }
}

const MultiStateRegistry::Buttons& MultiStateRegistry::ButtonsOf(UIDRef object) const {
  // Static because a reference to it is returned for unregistered objects.
  static const Buttons kNoButtons;
  const auto found = objects_.find(object);
  return found == objects_.end() ? kNoButtons : found->second;
}

UIDRef MultiStateRegistry::OwnerOrItself(UIDRef item) const {
  const UIDRef owner = FindMultiStateObjectOfItem(item);
  return owner ? owner : item;
}

std::optional<double> MultiStateRegistry::CrossFadeDelayOf(UIDRef object) const {
  // Fading needs all three: the registry's switch, a registered object and a label that asks for
  // it.
  return crossFade_ && IsMultiStateObject(object) ? ReadCrossFadeDelay(object) : std::nullopt;
}

}  // namespace brod
