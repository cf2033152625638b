/*
 * Decides which children show within their parent, and gathers a spread's items from back to
 * front.
 */
#include "headless/drawing/stacking.h"

#include <algorithm>

#include "headless/document/node_geometry.h"

namespace headless {

bool ShowsInParent(const Node& child) {
  if (child.IsAnchored() && !AnchorShift(child)) return false;
  return child.properties->layer == child.parent->properties->layer || child.IsOnVisibleLayer();
}

std::vector<const Node*> ItemsBackToFront(const Node& spread) {
  std::vector<const Node*> items;
  for (const Node* page : spread.children) {
    items.insert(items.end(), page->children.begin(), page->children.end());
  }
  if (spread.children.size() > 1) {
    // False sorts before true, so within a layer the items with an `original` lie lowest; equal
    // ones keep their order.
    std::ranges::stable_sort(items, {}, [](const Node* item) {
      return std::pair(item->properties->layer, item->original == nullptr);
    });
  }
  return items;
}

}  // namespace headless
