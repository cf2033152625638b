// The readers of containers and buttons. Their behaviour is that of their first description; a
// later one only adds to what they show.

#include <algorithm>
#include <unordered_set>

#include "overlays/asset_list_reader.h"
#include "overlays/binding_reader.h"
#include "overlays/overlay_properties.h"
#include "overlays/overlay_words.h"

namespace brod {
namespace {

// An entry needs both "Type" and "Handler"; one that lacks either is passed over without an error.
std::vector<ContainerEventHandler> ReadEventHandlers(const ObjectPtr& description) {
  std::vector<ContainerEventHandler> handlers;
  for (const ObjectPtr& entry : GetArrayElements(GetDictValue(description, u"EventHandlers"))) {
    const auto type = GetDictString(entry, u"Type");
    const auto handler = GetDictString(entry, u"Handler");
    if (!type || !handler) continue;
    handlers.push_back({*type, *handler, GetDictBool(entry, u"ReverseDirection").value_or(false)});
  }
  return handlers;
}

ErrorCode ReadBehavior(ContainerOverlay& container, const Appearance& appearance) {
  const ObjectPtr& description = appearance.description;
  const WideString policy = GetDictString(description, u"LayoutPolicy").value_or(u"");
  // A word that the table does not have gives kNone and no error.
  container.layoutPolicy =
      FindValue(kContainerLayoutPolicyWords, policy).value_or(ContainerLayoutPolicy::kNone);
  container.eventHandlers = ReadEventHandlers(description);
  appearance.Read(u"ShowScrollIndicator", container.showScrollIndicator);
  appearance.Read(u"HiddenUntilTriggered", container.hiddenUntilTriggered);
  appearance.Read(u"AllowCircularSwiping", container.allowCircularSwiping);
  if (GetDictBool(description, u"StateTransitionEnabled").value_or(false)) {
    // The default goes in first, so that an enabled transition without a duration still has one.
    // When transitions are not enabled, a "StateTransitionDuration" in the description is ignored.
    container.stateTransitionDuration = property::kStateTransitionDuration.defaultValue;
    appearance.Read(u"StateTransitionDuration", container.stateTransitionDuration);
  }

  BROD_TRY(ReadBindings(description, container.bindings));
  // Only a button can follow the state of another overlay.
  std::erase_if(container.bindings, [](const OverlayBinding& binding) {
    return std::holds_alternative<OverlayMatchingBinding>(binding);
  });
  return kSuccess;
}

// A state is kept when it has an ID and at least one item with an ID. Three items of which the
// second has no ID give a state of two.
std::vector<ContainerState> ReadStatesArray(const ObjectPtr& array) {
  std::vector<ContainerState> states;
  for (const ObjectPtr& entry : GetArrayElements(array)) {
    ContainerState state;
    for (const ObjectPtr& item : GetArrayElements(GetDictValue(entry, u"Items"))) {
      if (auto id = GetDictString(item, u"ID")) state.items.push_back(std::move(*id));
    }
    if (ReadDictValue(entry, u"ID", state.id) && !state.items.empty()) {
      states.push_back(std::move(state));
    }
  }
  return states;
}

// Items already held keep their order and new ones go to the end, each once: a, b with b, c, c
// added gives a, b, c.
void AddMissingItems(ContainerState& state, const std::vector<WideString>& items) {
  std::unordered_set<WideString> held(state.items.begin(), state.items.end());
  for (const WideString& item : items) {
    if (held.insert(item).second) state.items.push_back(item);
  }
}

/// The later order holds. A state that only the earlier description has is slipped in, and the
/// later state that it displaces stays right behind it.
void MergeContainerStates(ContainerOverlay& container, std::vector<ContainerState> later) {
  // Without this, a description that has no complete state would wipe out the earlier ones.
  if (later.empty()) return;
  // Where the next state missing from `later` goes in. With X, Y earlier and P, Q later, X goes in
  // at 0 and the position becomes 2, past X and P; Y then goes in at 2, which gives X, P, Y, Q.
  std::ptrdiff_t position = 0;
  for (const ContainerState& state : container.states) {
    const auto match = std::ranges::find(later, state.id, &ContainerState::id);
    if (match != later.end()) {
      AddMissingItems(*match, state.items);
      position += 1;
    } else {
      // The position can run past the end, as it rises by 2 even when nothing was displaced, so it
      // is clamped to the size. Inserting invalidates iterators into `later`, which is why each
      // turn searches afresh.
      later.insert(later.begin() + std::min(position, std::ssize(later)), state);
      position += 2;
    }
  }
  container.states = std::move(later);
}

void ReadStates(ContainerOverlay& container, const ObjectPtr& states) {
  const ObjectPtr array = GetDictValue(states, u"StatesArray");
  // Without a proper array the default state is left alone too.
  if (!array || array->GetType() != ObjectType::kArray) return;
  ReadDictValue(states, u"DefaultState", container.defaultState);
  MergeContainerStates(container, ReadStatesArray(array));
}

}  // namespace

// States are merged from each appearance, so a container can gain states and items from a later
// description.
ErrorCode ReadContainerOverlay(ContainerOverlay& container, const Appearance& appearance) {
  if (appearance.isFirst) BROD_TRY(ReadBehavior(container, appearance));
  ReadStates(container, GetDictValue(appearance.description, u"States"));
  return kSuccess;
}

// The assets are read for each appearance, unlike the bindings and the duration. A button may do
// without an "AssetList"; the other rules keep their defaults.
ErrorCode ReadButtonOverlay(ButtonOverlay& button, const Appearance& appearance) {
  if (appearance.isFirst) {
    appearance.Read(u"StateTransitionDuration", button.stateTransitionDuration);
    BROD_TRY(ReadBindings(appearance.description, button.bindings));
  }
  return ReadAssetList(button, appearance, {.listRequired = false});
}

}  // namespace brod
