/*
 * Walks the host's item tree downwards to collect or test items, and upwards to find what contains
 * an item. The collecting walk goes through AllChildren, which also reaches button states and
 * anchored items, whereas the image and only-child tests use the host's plain child list.
 * CollectExcludedChildItems works on finished records instead and decides which items a
 * container's picture leaves out.
 */
#include <algorithm>

#include "host/hierarchy.h"
#include "native/item_queries.h"

namespace brod {
namespace {

UIDList AllChildren(UIDRef item) {
  const auto& hierarchy = host::Hierarchy();
  switch (hierarchy.GetKind(item)) {
    case ItemKind::kButton:
    case ItemKind::kMultiState: {
      // The state items stand in for the children here, so the walk covers the content of all
      // states and not just one.
      UIDList states;
      for (const StateIndex state : host::Interactivity().GetStates(item)) {
        states.push_back(host::Interactivity().GetStateItem(item, state));
      }
      return states;
    }
    case ItemKind::kText:
      return hierarchy.GetAnchoredItems(item);
    default:
      return hierarchy.GetChildren(item);
  }
}

void CollectPageItems(UIDRef item, UIDList& items) {
  // The item itself comes before its descendants. One that is not a page item is left out, but the
  // walk still goes on below it.
  if (IsPageItem(host::Hierarchy().GetKind(item))) items.push_back(item);
  for (const UIDRef child : AllChildren(item)) CollectPageItems(child, items);
}

/// The null reference when the container's picture is to show all of the record's item.
UIDRef ExcludedItem(const NTXOverlayParams& record) {
  if (record.kind == OverlayKind::kSlideshow || record.kind == OverlayKind::kAd ||
      record.subtype == NativeSubtype::kMultiStateContainer) {
    return record.item;
  }
  // ButtonHasDownState is false for an item that is not a button, so a hyperlink on a plain frame
  // stays in the picture.
  if (record.kind == OverlayKind::kHyperlink || record.subtype == NativeSubtype::kButton) {
    return ButtonHasDownState(record.item) ? record.item : UIDRef{};
  }
  // Just the content is left out, and the frame around it remains in the picture.
  return record.kind == OverlayKind::kContainer ? record.Child() : UIDRef{};
}

}  // namespace

UIDList CollectDescendantPageItems(UIDRef item) {
  UIDList items;
  CollectPageItems(item, items);
  return items;
}

UIDRef FindContainingCandidate(UIDRef item, const UIDList& candidates) {
  if (candidates.empty()) return {};
  const auto& hierarchy = host::Hierarchy();
  UIDRef ancestor = hierarchy.GetParent(item);
  // The search starts at the parent, so an item never contains itself. It ends at the nearest
  // candidate, or with the null reference above the root.
  while (ancestor && std::ranges::count(candidates, ancestor) == 0) {
    ancestor = hierarchy.GetParent(ancestor);
  }
  return ancestor;
}

bool HasInteractiveAncestor(UIDRef item) { return host::Interactivity().IsInsideButton(item); }

bool HasWebViewContainerDescendant(UIDRef item) {
  return std::ranges::any_of(host::Hierarchy().GetDescendants(item), [](UIDRef descendant) {
    return GetPageItemOverlayKind(descendant) == OverlayKind::kWebView &&
           IsWebViewOverlayContainer(descendant);
  });
}

bool IsImageOnlyItem(UIDRef item) {
  const UIDList children = host::Hierarchy().GetChildren(item);
  if (children.empty()) return host::Hierarchy().GetKind(item) == ItemKind::kImage;
  // Nested groups pass when all their leaves are images; one empty frame among them makes the
  // whole item fail.
  return std::ranges::all_of(children, IsImageOnlyItem);
}

UIDRef GetOnlyChild(UIDRef item) {
  const UIDList children = host::Hierarchy().GetChildren(item);
  return children.size() == 1 ? children.front() : UIDRef{};
}

UIDList CollectExcludedChildItems(const NTXOverlayParams& record) {
  UIDList excluded;
  for (const RecordPtr& child : record.children) {
    if (const UIDRef item = ExcludedItem(*child)) excluded.push_back(item);
  }
  return excluded;
}

}  // namespace brod
