/*
 * Makes hyperlink records, for an item that is a link as a whole and for links within a text. Both
 * paths pass over items inside a button and drop destinations that ClassifyHyperlinkDestination
 * rates kNone. An item link gets bounds, while text links are grouped by frame, and their record
 * gets the frame's matrix and the list of runs.
 */
#include "native/recognisers/hyperlink_recognisers.h"

#include <limits>

#include "native/item_queries.h"
#include "native/link_urls.h"
#include "native/overlay_geometry.h"

namespace brod {
namespace {

RecordPtr RecogniseTextHyperlinks(const TextFrame& frame, const ItemSite& site) {
  std::vector<TextHyperlink> links = host::Hyperlinks().GetTextHyperlinks(frame.item, frame.span);
  std::erase_if(links, [&](const TextHyperlink& each) {
    return ClassifyHyperlinkDestination(*frame.item.database, each.link) == NativeSubtype::kNone;
  });
  // A frame whose links were all dropped gives no record, so it takes up no depth either.
  if (links.empty()) return nullptr;

  RecordPtr record =
      site.NewRecord(frame.item, OverlayKind::kHyperlink, NativeSubtype::kTextHyperlinks);
  record->hostObject = frame;
  record->textRuns = std::move(links);
  record->transform = TextFrameToPageMatrix(frame);
  return record;
}

}  // namespace

RecordPtr RecogniseHyperlink(UIDRef item, const ItemSite& site) {
  const auto link = host::Hyperlinks().GetItemHyperlink(item);
  if (!link || HasInteractiveAncestor(item)) return nullptr;
  const NativeSubtype subtype = ClassifyHyperlinkDestination(*item.database, *link);
  if (subtype == NativeSubtype::kNone) return nullptr;

  RecordPtr record = site.NewRecord(item, OverlayKind::kHyperlink, subtype);
  record->hostObject = *link;
  record->bounds = GetOverlayBounds(item, site.context.articleWidth);
  return record;
}

RecordList CollectTextHyperlinks(UIDRef item, const ItemSite& site) {
  if (HasInteractiveAncestor(item)) return {};
  // Finding the frames lays the text out, which a story without links need not pay for.
  constexpr TextRange kWholeStory{0, std::numeric_limits<std::size_t>::max() / 2};
  // Destinations are not checked yet; a story with nothing but unusable links passes here and
  // loses them frame by frame below.
  if (host::Hyperlinks().GetTextHyperlinks(item, kWholeStory).empty()) return {};
  RecordList records;
  std::uint32_t depth = site.depth;
  for (const TextFrame& frame : host::TextLines().GetFrames(item)) {
    if (RecordPtr record = RecogniseTextHyperlinks(frame, site)) {
      // Raised only for frames that give a record. With a site depth of 4 and links in the first
      // and third frames, those two get depths 5 and 6.
      record->depth = ++depth;
      records.push_back(std::move(record));
    }
  }
  return records;
}

}  // namespace brod
