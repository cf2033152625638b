/*
 * Looks up the scrollable content layer by its translated name, indexes the page's items on it by
 * item name, and matches frames to them.
 */
#include "native/provider/scrollable_content_layer.h"

#include "host/hierarchy.h"
#include "host/item_descriptions.h"
#include "host/translation.h"

namespace brod {

ScrollableContentLayer::ScrollableContentLayer(UIDRef page)
    : document_(page.database),
      layer_(document_->FindLayer(host::Translate(u"kScrollableContentLayer"))) {
  if (layer_) CollectScrollLayerItems(page);
}

void ScrollableContentLayer::CollectScrollLayerItems(UIDRef page) {
  for (const UIDRef item : host::Hierarchy().GetDescendants(page)) {
    WideString name = host::ItemDescriptions().GetName(item);
    // Unnamed items are left out, so an unnamed frame finds no partner. Of several items with one
    // name, emplace keeps the first.
    if (!name.empty() && IsOnScrollableContentLayer(item))
      namedItems_.emplace(std::move(name), item);
  }
}

bool ScrollableContentLayer::IsOnScrollableContentLayer(UIDRef item) const {
  return layer_ && document_->GetItemLayer(item) == layer_;
}

UIDRef ScrollableContentLayer::FindScrollContentPartner(UIDRef frame) const {
  // Otherwise an item on the layer could find itself under its own name.
  if (IsOnScrollableContentLayer(frame)) return {};
  const auto partner = namedItems_.find(host::ItemDescriptions().GetName(frame));
  return partner == namedItems_.end() ? UIDRef{} : partner->second;
}

void ScrollableContentLayer::Show(TemporaryChanges& changes) const {
  if (!layer_ || document_->GetLayers()[*layer_].visible) return;
  changes.Make(*document_, [&] { return document_->ShowLayer(*layer_, true); });
}

}  // namespace brod
