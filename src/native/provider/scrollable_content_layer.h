#pragma once

#include <map>
#include <optional>

#include "native/provider/temporary_changes.h"

namespace brod {

/// The layer on which a designer may keep the content of scrollable frames, as one page sees it.
/// A frame scrolls the item on the layer that has its name.
class ScrollableContentLayer {
 public:
  ScrollableContentLayer() = default;
  explicit ScrollableContentLayer(UIDRef page);

  bool IsOnScrollableContentLayer(UIDRef item) const;
  bool HasNamedItems() const { return !namedItems_.empty(); }
  /// The content for a frame; the null reference when it has none or is on the layer itself.
  UIDRef FindScrollContentPartner(UIDRef frame) const;

  /// Makes the layer visible, if the document has it, so that its items can be rendered.
  void Show(TemporaryChanges& changes) const;

 private:
  void CollectScrollLayerItems(UIDRef page);

  IDocument* document_ = nullptr;
  std::optional<int> layer_;
  /// The page's first item of each name.
  std::map<WideString, UIDRef> namedItems_;
};

}  // namespace brod
