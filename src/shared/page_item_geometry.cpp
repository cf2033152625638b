/*
 * Measures pages, spreads and items through the host's geometry service and turns the results into
 * pixel sizes and positions. Spread bounds for a rendering depend on PrefersPathBounds, which
 * decides between outline and paint. Image sides go through ProportionalSide, called with the axes
 * one way for heights and the other way for widths. The last functions only read a document's
 * spreads, pages and layouts, and nothing is kept between calls.
 */
#include "shared/page_item_geometry.h"

#include <algorithm>
#include <cmath>

#include "host/hierarchy.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

/// Up to here a double holds every whole number.
constexpr double kLargestExactCount = 0x1p53;

// Position plays no part: two boxes of equal size in different places do not differ.
bool DifferInSize(const TWRect& a, const TWRect& b) {
  return std::abs(a.Width() - b.Width()) >= kTolerance ||
         std::abs(a.Height() - b.Height()) >= kTolerance;
}

}  // namespace

std::optional<std::int64_t> ProportionalSide(std::uint32_t pixels, TWReal along, TWReal across) {
  // Keeps the division below away from zero, and turns away negative extents too.
  if (along <= kTolerance) return std::nullopt;
  // Adding 0.5 before the floor rounds to the nearest pixel: 1024 pixels along a shape of 768 by
  // 1024 make 1365.33, so 1365.
  const double side = std::floor(pixels * across / along + 0.5);
  // The negated comparison also catches NaN, which fails every comparison and must not reach the
  // integer cast.
  if (!(side <= kLargestExactCount)) return std::nullopt;
  return static_cast<std::int64_t>(side);
}

TWRect GetItemBoundsByPreference(UIDRef item) {
  const auto& geometry = host::Geometry();
  return geometry.GetBounds(item, geometry.GetPreferredBoundsKind());
}

TWRect GetItemBounds(UIDRef item, BoundsOf what) {
  const auto& geometry = host::Geometry();
  if (what == BoundsOf::kOwnGeometry) return geometry.GetBoundsInSpread(item, BoundsKind::kPainted);
  // The two remaining cases share the preferred kind of bounds and differ only in what is
  // measured.
  const UIDRef measured = what == BoundsOf::kSpread ? host::Hierarchy().GetSpread(item) : item;
  return geometry.GetBoundsInSpread(measured, geometry.GetPreferredBoundsKind());
}

bool PrefersPathBounds(UIDRef item) {
  const auto& geometry = host::Geometry();
  if (host::Hierarchy().GetKind(item) == ItemKind::kText) {
    // For text the outline wins once the painted size departs from it in either direction, larger
    // or smaller.
    return DifferInSize(geometry.GetBoundsInSpread(item, BoundsKind::kPainted),
                        geometry.GetBoundsInSpread(item, BoundsKind::kPath));
  }
  const std::optional<ItemStroke> stroke = geometry.GetStroke(item);
  // An item for which the host gives no stroke answers false. Otherwise the stroke must be thinner
  // than the tolerance and the item free of transparency.
  return stroke && stroke->weight < kTolerance && !geometry.HasTransparency(item);
}

TWRect GetPageItemSpreadBounds(UIDRef item) {
  return PrefersPathBounds(item) ? host::Geometry().GetBoundsInSpread(item, BoundsKind::kPath)
                                 : GetItemBounds(item, BoundsOf::kOwnGeometry);
}

std::optional<std::int64_t> HeightForWidth(UIDRef item, std::uint32_t width) {
  const TWRect bounds = GetItemBoundsByPreference(item);
  return ProportionalSide(width, bounds.Width(), bounds.Height());
}

std::optional<std::int64_t> WidthForHeight(UIDRef item, std::uint32_t height) {
  const TWRect bounds = GetItemBoundsByPreference(item);
  return ProportionalSide(height, bounds.Height(), bounds.Width());
}

UIDRef GetItemOwnerRef(UIDRef item) { return host::Hierarchy().GetOwnerPage(item); }

TWRect GetItemPixelBounds(UIDRef item, std::uint32_t pixelWidth) {
  const TWReal ownerWidth = GetItemBoundsByPreference(GetItemOwnerRef(item)).Width();
  if (ownerWidth <= kTolerance) return {};

  const auto& geometry = host::Geometry();
  // One factor serves both axes, so proportions hold: a page 768 wide in an image of 1536 pixels
  // gives 2.
  const TWReal scale = pixelWidth / ownerWidth;
  return geometry.GetBounds(item, geometry.GetPreferredBoundsKind(),
                            geometry.InnerToPageMatrix(item) * TWMatrix::Scaling(scale, scale));
}

UIDList CollectLayoutSpreads(const IDocument& document, WideView layoutName) {
  const UIDList& all = document.GetSpreads();
  if (layoutName.empty()) return all;

  UIDList spreads;
  for (const DocumentLayout& layout : document.GetLayouts()) {
    if (layout.name != layoutName) continue;
    // The layout's numbers index the document's whole spread list and must lie inside it:
    // firstSpread 3 with spreadCount 2 takes the spreads at 3 and 4. A name that no layout has
    // leaves the result empty.
    const auto first = all.begin() + layout.firstSpread;
    spreads.insert(spreads.end(), first, first + layout.spreadCount);
  }
  return spreads;
}

int CountNamedListEntries(const IDocument& document) {
  const auto isNamed = [](const DocumentLayout& layout) { return !layout.name.empty(); };
  return static_cast<int>(std::ranges::count_if(document.GetLayouts(), isNamed));
}

ErrorCode CheckSinglePageSpreads(const IDocument& document) {
  // Every spread has a page, so a page too many means that some spread has two.
  return document.GetPages().size() > document.GetSpreads().size() ? kMultiPageSpreadErr : kSuccess;
}

}  // namespace brod
