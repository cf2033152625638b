/*
 * Answers questions about the object tree by finding the node for a reference and following its
 * links to parent, children, page or original. Items anchored in a text frame are kept apart from
 * ordinary children, so walks down the tree stop at text. An unknown reference gives an empty
 * result.
 */
#include "headless/document/hierarchy.h"

#include "headless/document/model.h"

namespace headless {
namespace {

std::vector<Node*> UnanchoredChildren(const Node* node) {
  if (!node || node->kind == ItemKind::kText) return {};
  return node->ShownChildren();
}

// Lists a parent before its children. A child that is no page item is left out, but its own
// children are still visited.
void CollectDescendants(const Node* node, UIDList& items) {
  for (const Node* child : UnanchoredChildren(node)) {
    if (IsPageItem(child->kind)) items.push_back(child->Ref());
    CollectDescendants(child, items);
  }
}

}  // namespace

ItemKind Hierarchy::GetKind(UIDRef object) const {
  const Node* node = FindNode(object);
  return node ? node->kind : ItemKind::kNone;
}

UIDRef Hierarchy::GetParent(UIDRef object) const {
  const Node* node = FindNode(object);
  return node ? RefOf(node->parent) : UIDRef{};
}

UIDList Hierarchy::GetChildren(UIDRef object) const {
  return RefsOf(UnanchoredChildren(FindNode(object)));
}

UIDList Hierarchy::GetDescendants(UIDRef object) const {
  UIDList items;
  CollectDescendants(FindNode(object), items);
  return items;
}

UIDList Hierarchy::GetAnchoredItems(UIDRef textFrame) const {
  const Node* node = FindNode(textFrame);
  return node && node->kind == ItemKind::kText ? RefsOf(node->children) : UIDList{};
}

UIDRef Hierarchy::GetOwnerPage(UIDRef object) const {
  const Node* node = FindNode(object);
  return node ? RefOf(node->page) : UIDRef{};
}

UIDRef Hierarchy::GetSpread(UIDRef object) const {
  // Anything but a spread is resolved through its page, whose parent is the spread.
  return GetKind(object) == ItemKind::kSpread ? object : GetParent(GetOwnerPage(object));
}

UIDRef Hierarchy::GetMasterItem(UIDRef item) const {
  const Node* node = FindNode(item);
  return node ? RefOf(node->original) : UIDRef{};
}

}  // namespace headless
