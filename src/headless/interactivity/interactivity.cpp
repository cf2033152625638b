/*
 * Answers questions about buttons and multi-state objects and changes which state is active.
 * States are known outside by their number but stored as children, and activeState is a child's
 * position, so FindState translates a number that comes in and NumberOf gives the one that goes
 * out. Changes are made through Change, except in ShowState, which writes the node directly.
 */
#include "headless/interactivity/interactivity.h"

#include "headless/document/command_processor.h"
#include "headless/document/document.h"
#include "headless/interactivity/behaviors.h"

namespace headless {
namespace {

// Indexed by state number, so a button's states must be numbered 0 to 2.
constexpr WideView kButtonStateNames[] = {u"Normal", u"Rollover", u"Click"};

bool IsOfKind(UIDRef item, ItemKind kind) {
  const Node* node = FindNode(item);
  return node && node->kind == kind;
}

Node* FindNodeWithStates(UIDRef item) {
  Node* node = FindNode(item);
  return node && node->HasStates() ? node : nullptr;
}

StateIndex NumberOf(const Node& state) { return state.As<State>()->number; }

/// Which of the item's children that state is.
std::optional<std::size_t> FindState(UIDRef item, StateIndex state) {
  const Node* node = FindNodeWithStates(item);
  for (std::size_t child = 0; node && child < node->children.size(); ++child) {
    // Number and position can differ: with children numbered 0 and 2, state 2 is child 1.
    if (NumberOf(*node->children[child]) == state) return child;
  }
  return std::nullopt;
}

// Parents come before their children, the root itself is left out, and the search goes on below a
// match, so nested objects are found too.
void CollectBelow(const Node& node, ItemKind kind, UIDList& found) {
  for (const Node* child : node.children) {
    if (child->kind == kind) found.push_back(child->Ref());
    CollectBelow(*child, kind, found);
  }
}

UIDList CollectBelow(UIDRef root, ItemKind kind) {
  UIDList found;
  if (const Node* node = FindNode(root)) CollectBelow(*node, kind, found);
  return found;
}

}  // namespace

bool Interactivity::IsButton(UIDRef item) const { return IsOfKind(item, ItemKind::kButton); }

bool Interactivity::IsMultiStateObject(UIDRef item) const {
  return IsOfKind(item, ItemKind::kMultiState);
}

bool Interactivity::IsInsideButton(UIDRef item) const {
  // The test starts at the parent, so a button counts as inside a button only if another one
  // encloses it.
  for (const Node* node = FindNode(item); node && node->parent; node = node->parent) {
    if (node->parent->kind == ItemKind::kButton) return true;
  }
  return false;
}

bool Interactivity::IsHiddenUntilTriggered(UIDRef item) const {
  const auto* object = FindContent<MultiState>(item);
  return object && object->hiddenUntilTriggered;
}

ErrorCode Interactivity::SetHiddenUntilTriggered(UIDRef item, bool hidden) {
  auto* object = FindContent<MultiState>(item);
  if (!object) return kFailure;
  Change(*item.database, object->hiddenUntilTriggered, hidden);
  return kSuccess;
}

UIDList Interactivity::CollectButtons(UIDRef root) const {
  return CollectBelow(root, ItemKind::kButton);
}

UIDList Interactivity::CollectMultiStateObjects(UIDRef root) const {
  return CollectBelow(root, ItemKind::kMultiState);
}

std::vector<Behavior> Interactivity::GetBehaviors(UIDRef item) const {
  const Node* node = FindNode(item);
  return node ? BehaviorsOf(*node) : std::vector<Behavior>{};
}

std::vector<StateIndex> Interactivity::GetStates(UIDRef item) const {
  std::vector<StateIndex> states;
  if (const Node* node = FindNodeWithStates(item)) {
    for (const Node* state : node->children) states.push_back(NumberOf(*state));
  }
  return states;
}

bool Interactivity::HasState(UIDRef item, StateIndex state) const {
  return FindState(item, state).has_value();
}

WideString Interactivity::GetStateName(UIDRef item, StateIndex state) const {
  const Node* node = FindNode(GetStateItem(item, state));
  if (!node) return {};
  if (IsButton(item)) return WideString(kButtonStateNames[state]);
  const WideString& name = node->properties->name;
  // Numbers start at 0 and shown names at 1, so an unnamed state 0 is called State 1.
  return name.empty() ? u"State " + IntegerText(state + 1) : name;
}

UIDRef Interactivity::GetStateItem(UIDRef item, StateIndex state) const {
  const auto child = FindState(item, state);
  // A child was found, so FindNode cannot return null here.
  return child ? FindNode(item)->children[*child]->Ref() : UIDRef{};
}

std::optional<StateIndex> Interactivity::GetActiveState(UIDRef item) const {
  const Node* node = FindNodeWithStates(item);
  if (!node) return std::nullopt;
  // Needs at least one child and an activeState within the list, as neither is tested.
  return NumberOf(*node->children[node->activeState]);
}

ErrorCode Interactivity::ProcessSetActiveState(UIDRef item, StateIndex state) {
  const auto child = FindState(item, state);
  if (!child) return kFailure;
  Change(*item.database, FindNode(item)->activeState, *child);
  return kSuccess;
}

void Interactivity::ShowState(UIDRef item, StateIndex state) {
  // A state that the item lacks is passed over without an error, unlike in ProcessSetActiveState.
  if (const auto child = FindState(item, state)) FindNode(item)->activeState = *child;
}

}  // namespace headless
