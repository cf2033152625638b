#pragma once

#include <cstdint>
#include <optional>

#include "host/document.h"
#include "host/page_geometry.h"

namespace brod {

/// The bounds of a page, spread or page item in its own coordinates, of the kind that the host
/// prefers.
TWRect GetItemBoundsByPreference(UIDRef item);

enum class BoundsOf {
  /// The whole spread that the item is on.
  kSpread,
  /// All that the item paints.
  kOwnGeometry,
  /// The item as the host measures it for the user.
  kItem,
};

/// In the coordinates of the item's spread.
TWRect GetItemBounds(UIDRef item, BoundsOf what);

/// Whether the outline frames a rendering of the item better than the bounds of its paint do.
bool PrefersPathBounds(UIDRef item);
/// The part of its spread that a rendering of the item shows.
TWRect GetPageItemSpreadBounds(UIDRef item);

/// The pixels across an image that is `pixels` along, in the proportions of a shape that measures
/// `along` by `across`, rounded to whole pixels. Nothing when the shape has no extent along, or the
/// answer is beyond counting.
std::optional<std::int64_t> ProportionalSide(std::uint32_t pixels, TWReal along, TWReal across);
/// The other side of an image with the item's proportions, as `ProportionalSide` gives it.
std::optional<std::int64_t> HeightForWidth(UIDRef item, std::uint32_t width);
std::optional<std::int64_t> WidthForHeight(UIDRef item, std::uint32_t height);

/// The page that owns the item.
UIDRef GetItemOwnerRef(UIDRef item);
/// Where the item lies in an image of its page that is `pixelWidth` wide. Empty when it has no
/// page, or the page no width.
TWRect GetItemPixelBounds(UIDRef item, std::uint32_t pixelWidth);

/// The spreads of every layout of that name, in order; all spreads for an empty name.
UIDList CollectLayoutSpreads(const IDocument& document, WideView layoutName);
/// How many of the document's layouts have a name.
int CountNamedListEntries(const IDocument& document);
/// `kMultiPageSpreadErr` when some spread has more than one page.
ErrorCode CheckSinglePageSpreads(const IDocument& document);

}  // namespace brod
