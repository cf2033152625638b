/*
 * Lists a root and the shown page items below it, parents before children.
 */
#include "headless/interactivity/item_traversal.h"

#include "headless/document/node_geometry.h"

namespace headless {
namespace {

bool IsShown(const Node& node) {
  return node.IsOnVisibleLayer() && (!node.IsAnchored() || AnchorShift(node));
}

void Visit(const Node& node, UIDList& items) {
  if (IsPageItem(node.kind)) items.push_back(node.Ref());
  for (const Node* child : node.ShownChildren()) {
    // The root itself is not tested, and a node that is no page item is walked through without a
    // test.
    if (!IsPageItem(child->kind) || IsShown(*child)) Visit(*child, items);
  }
}

}  // namespace

UIDList ItemTraversal::GetShownItems(UIDRef root) const {
  UIDList items;
  if (const Node* node = FindNode(root)) Visit(*node, items);
  return items;
}

}  // namespace headless
