/*
 * Walks the spreads and then the master spreads of a document, and gathers their page items in one
 * list.
 */
#include "api/document_items.h"

#include "host/hierarchy.h"
#include "native/item_queries.h"

namespace brod {
namespace {

void CollectSpreadPageItems(UIDRef spread, UIDList& items) {
  for (const UIDRef item : CollectDescendantPageItems(spread)) {
    // An item that has a master item stands for one on a master, which the pass over the master
    // spreads lists.
    if (!host::Hierarchy().GetMasterItem(item)) items.push_back(item);
  }
}

}  // namespace

UIDList CollectDocumentPageItems(const IDocument& document) {
  UIDList items;
  for (const UIDRef spread : document.GetSpreads()) CollectSpreadPageItems(spread, items);
  for (const UIDRef spread : document.GetMasterSpreads()) CollectSpreadPageItems(spread, items);
  return items;
}

}  // namespace brod
