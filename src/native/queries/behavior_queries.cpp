/*
 * Reads what a button does from the host's behaviour list. The two finders go through the enabled
 * behaviours in the host's order and return the first match, so a disabled behaviour never counts.
 * ButtonTargetsMultiStateObject combines them for one button, and IsMultiStateObjectTargeted
 * repeats that question for the buttons on the object's spread.
 */
#include <algorithm>

#include "host/hierarchy.h"
#include "host/media.h"
#include "native/item_queries.h"
#include "shared/bundler_configuration.h"

namespace brod {
namespace {

bool CanGoToState(UIDRef object, StateIndex state) {
  // With the legacy slideshow setting on, a state that exists is still refused when a movie or
  // sound lies somewhere below it; otherwise existence is enough.
  const auto& interactive = host::Interactivity();
  if (!interactive.HasState(object, state)) return false;
  return !BundlerConfigurationFile::Instance().GenerateLegacySlideshow ||
         CheckStateContent(interactive.GetStateItem(object, state));
}

}  // namespace

std::vector<Behavior> GetEnabledBehaviors(UIDRef button) {
  std::vector<Behavior> behaviors = host::Interactivity().GetBehaviors(button);
  std::erase_if(behaviors, [](const Behavior& behavior) { return !behavior.enabled; });
  return behaviors;
}

std::optional<StateIndex> FindChangeStateIndex(UIDRef target, UIDRef button) {
  for (const Behavior& behavior : GetEnabledBehaviors(button)) {
    // The state is optional, so it has to be tested before it is dereferenced. A behaviour whose
    // state cannot be reached is passed over, and a later one may still match.
    if (behavior.kind == BehaviorKind::kGoToState && behavior.target == target && behavior.state &&
        CanGoToState(target, *behavior.state)) {
      return behavior.state;
    }
  }
  return std::nullopt;
}

std::optional<Behavior> FindStateStepBehavior(UIDRef target, UIDRef button, BehaviorKind kind) {
  for (const Behavior& behavior : GetEnabledBehaviors(button)) {
    if (behavior.kind == kind && behavior.target == target) return behavior;
  }
  return std::nullopt;
}

bool CheckStateContent(UIDRef state) {
  return std::ranges::none_of(host::Hierarchy().GetDescendants(state),
                              [](UIDRef item) { return host::Media().IsMovieOrSound(item); });
}

bool ButtonTargetsMultiStateObject(UIDRef button, UIDRef object) {
  return FindChangeStateIndex(object, button) ||
         FindStateStepBehavior(object, button, BehaviorKind::kPreviousState) ||
         FindStateStepBehavior(object, button, BehaviorKind::kNextState);
}

bool IsMultiStateObjectTargeted(UIDRef object) {
  // A button on another spread that targets the object goes unnoticed.
  return std::ranges::any_of(
      host::Interactivity().CollectButtons(host::Hierarchy().GetSpread(object)),
      [&](UIDRef button) { return ButtonTargetsMultiStateObject(button, object); });
}

bool ButtonHasDownState(UIDRef item) {
  const auto& interactive = host::Interactivity();
  return interactive.IsButton(item) && interactive.HasState(item, kButtonDownState);
}

}  // namespace brod
