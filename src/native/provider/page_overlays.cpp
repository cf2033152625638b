/*
 * Builds up the list of a page's overlay records while its items are drawn, and answers questions
 * about items from it. Each item is first checked against the scrollable content layer, then
 * skipped if it lies in a handled container, and only then given to the recognisers; whatever they
 * leave is offered to the legacy slideshows. These join the list in a copy made at the end, so the
 * stored records stay as gathered and later renders can be compared with them.
 */
#include "native/provider/page_overlays.h"

#include <algorithm>

#include "host/hierarchy.h"
#include "host/item_descriptions.h"
#include "native/item_queries.h"

namespace brod {
namespace {

void SetOpenPageIndex(std::uint32_t pageIndex, NTXOverlayParams& record) {
  record.openPageIndex = pageIndex;
  for (const RecordPtr& child : record.children) SetOpenPageIndex(pageIndex, *child);
}

// Equal text hyperlinks are still distinct when they lie in different columns: a link that runs
// from column 0 into column 1 keeps two records. The frame is read only for that subtype, whose
// host object must be a text frame.
bool IsRepetition(const NTXOverlayParams& a, const NTXOverlayParams& b) {
  if (!RecordsEqual(a, b)) return false;
  return a.subtype != NativeSubtype::kTextHyperlinks ||
         std::get<TextFrame>(a.hostObject).column == std::get<TextFrame>(b.hostObject).column;
}

}  // namespace

PageOverlays::PageOverlays(UIDRef page, std::uint32_t pageIndex)
    : page_(page), pageIndex_(pageIndex), slideshows_(page), scrollLayer_(page) {}

RecordPtr PageOverlays::GatherPageItemOverlays(
    UIDRef item, const NativeOverlayContext& context,
    const std::shared_ptr<IOverlayAssetGenerator>& generator) {
  // Counts each item offered, even one that yields no record, because a count above zero tells
  // ClassifyPageItem that gathering has begun.
  const ItemSite site{context, host::Hierarchy().GetOwnerPage(item).uid, ++itemCounter_, generator};
  // Must precede the adding of the item's own records, for which IsOrHoldsOverlay would turn the
  // frame down.
  ApplyScrollableContentLayer(item, site);
  if (IsInHandledContainer(item)) return nullptr;

  const RecordList records = ParseNativeOverlay(item, site);
  if (records.empty()) {
    slideshows_.NoteLegacySlideshowCandidate(item, site);
    return nullptr;
  }
  for (const RecordPtr& record : records) AddOverlayRecord(record);

  const RecordPtr& first = records.front();
  // Remembering the container makes later items inside it return early, without records of their
  // own.
  if (first->kind == OverlayKind::kContainer) handledContainers_.push_back(item);
  if (first->kind == OverlayKind::kWebView && first->Child()) scrollContent_.insert(first->Child());
  return first;
}

void PageOverlays::AddOverlayRecord(const RecordPtr& record) {
  const auto repeats = [&](const RecordPtr& known) { return IsRepetition(*known, *record); };
  // A page can be rendered several times, and each render offers the same items. The first record
  // is kept; the caller of GatherPageItemOverlays still receives the new one.
  if (std::ranges::any_of(pageRecords_, repeats)) return;
  SetOpenPageIndex(pageIndex_, *record);
  pageRecords_.push_back(record);
}

void PageOverlays::ApplyScrollableContentLayer(UIDRef item, const ItemSite& site) {
  if (!scrollLayer_.HasNamedItems()) return;

  const auto& descriptions = host::ItemDescriptions();
  const WideString name = descriptions.GetName(item);
  UIDList frames = host::Hierarchy().GetDescendants(item);
  // Of several nested items with one name, the outermost is the frame.
  std::erase_if(frames, [&](UIDRef each) { return descriptions.GetName(each) == name; });
  frames.push_back(item);

  for (const UIDRef frame : frames) {
    const UIDRef content = scrollLayer_.FindScrollContentPartner(frame);
    // Also stops a nested frame, already recorded through its outer item, from being recorded
    // again when it is drawn itself.
    if (!content || IsOrHoldsOverlay(frame)) continue;
    const RecordPtr record =
        site.NewNamedRecord(frame, OverlayKind::kWebView, NativeSubtype::kScrollableContent);
    record->childUID = content.uid;
    AddOverlayRecord(record);
    // Marks the frame's placeholder as scroll content, by which the pass rules know to keep it out
    // of the render.
    if (const UIDRef standIn = GetOnlyChild(frame)) scrollContent_.insert(standIn);
  }
}

bool PageOverlays::IsOrHoldsOverlay(UIDRef item) const {
  return std::ranges::any_of(pageRecords_, [&](const RecordPtr& record) {
    return record->item == item ||
           (record->kind == OverlayKind::kWebView && record->Child() == item) ||
           FindContainingCandidate(record->item, {item});
  });
}

RecordList PageOverlays::CompleteRecords() const {
  RecordList records = pageRecords_;
  for (const RecordPtr& slideshow : slideshows_.BuildLegacySlideshowRecords()) {
    SetOpenPageIndex(pageIndex_, *slideshow);
    // With records at depths 1, 4 and 9, a slideshow at depth 6 goes before the 9, and one at
    // depth 4 before the 4. If no record is as deep, it goes to the end.
    const auto drawnLater = [&](const RecordPtr& each) { return each->depth >= slideshow->depth; };
    records.insert(std::ranges::find_if(records, drawnLater), slideshow);
  }
  // Stands after the merge so that it applies to slideshows too.
  std::erase_if(records, [&](const RecordPtr& record) { return record->ownerPage != page_.uid; });
  return records;
}

OverlayKind PageOverlays::ClassifyPageItem(UIDRef item, const NativeOverlayContext& context) const {
  // Asked before the records, so that content on the layer counts as a web view even if it has a
  // record of another kind.
  if (scrollLayer_.IsOnScrollableContentLayer(item)) return OverlayKind::kWebView;
  if (const auto* record = FindRecord(item)) return record->kind;
  if (slideshows_.Includes(item)) return OverlayKind::kSlideshow;
  if (itemCounter_ > 0) return OverlayKind::kNone;

  // Nothing has been gathered: the page is drawn for the table of contents.
  const RecordList records = ParseNativeOverlay(item, {context});
  return records.empty() ? OverlayKind::kNone : records.front()->kind;
}

bool PageOverlays::IsInHandledContainer(UIDRef item) const {
  return static_cast<bool>(FindContainingCandidate(item, handledContainers_));
}

const NTXOverlayParams* PageOverlays::FindRecord(UIDRef item) const {
  const auto record = std::ranges::find(pageRecords_, item, &NTXOverlayParams::item);
  return record == pageRecords_.end() ? nullptr : record->get();
}

}  // namespace brod
