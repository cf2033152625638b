#pragma once

#include <unordered_set>

#include "native/provider/legacy_slideshows.h"
#include "native/provider/scrollable_content_layer.h"

namespace brod {

/// What is known of the overlays of one page. It grows while the page is drawn, and lasts from one
/// render of the page to the next.
class PageOverlays {
 public:
  PageOverlays() = default;
  PageOverlays(UIDRef page, std::uint32_t pageIndex);

  UIDRef Page() const { return page_; }
  const LegacySlideshows& Slideshows() const { return slideshows_; }
  const ScrollableContentLayer& ScrollLayer() const { return scrollLayer_; }

  /// Recognises the next item in drawing order, and keeps its records unless it has them already.
  /// Answers the first of them, or null.
  RecordPtr GatherPageItemOverlays(UIDRef item, const NativeOverlayContext& context,
                                   const std::shared_ptr<IOverlayAssetGenerator>& generator);
  /// Once the page is drawn: its records in order, the legacy slideshows among them. Items that
  /// reach over from a facing page are left to that page.
  RecordList CompleteRecords() const;

  /// The kind of overlay that an item is or belongs to. Content that scrolls counts as a web view.
  OverlayKind ClassifyPageItem(UIDRef item, const NativeOverlayContext& context) const;
  /// Whether the item is what a web view or a scrollable frame has in place of a poster.
  bool IsScrollContent(UIDRef item) const { return scrollContent_.contains(item); }
  /// Whether it is inside a scrollable frame or a multi-state object that has a record.
  bool IsInHandledContainer(UIDRef item) const;
  /// The first record for the item, or null.
  const NTXOverlayParams* FindRecord(UIDRef item) const;

 private:
  void AddOverlayRecord(const RecordPtr& record);
  void ApplyScrollableContentLayer(UIDRef item, const ItemSite& site);
  bool IsOrHoldsOverlay(UIDRef item) const;

  UIDRef page_;
  std::uint32_t pageIndex_ = 0;
  /// How many items have been gathered.
  std::uint32_t itemCounter_ = 0;
  RecordList pageRecords_;
  UIDList handledContainers_;
  std::unordered_set<UIDRef> scrollContent_;
  LegacySlideshows slideshows_;
  ScrollableContentLayer scrollLayer_;
};

}  // namespace brod
