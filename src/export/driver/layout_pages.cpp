/*
 * Finds the pages of a layout or spread through the host's hierarchy and works out how far a page
 * must be scaled to fill a given pixel size. The tall-page test builds on the rest: it measures
 * the layout's first page at the fill scale of the layout's spreads.
 */
#include "export/driver/layout_pages.h"

#include <cmath>

#include "host/hierarchy.h"
#include "shared/page_item_geometry.h"

namespace brod {
namespace {

constexpr TWReal kScreensOfATallPage = 2;

}  // namespace

UIDList CollectSpreadItems(const IDocument& document, WideView layout) {
  UIDList pages;
  for (const UIDRef spread : CollectLayoutSpreads(document, layout)) {
    const UIDList own = host::Hierarchy().GetChildren(spread);
    pages.insert(pages.end(), own.begin(), own.end());
  }
  return pages;
}

UIDRef FirstLayoutPage(const IDocument& document, WideView layout) {
  const UIDList pages = CollectSpreadItems(document, layout);
  return pages.empty() ? UIDRef{} : pages.front();
}

UIDRef FirstPageOfSpread(const IDocument& document, std::int32_t spreadIndex) {
  const UIDList& spreads = document.GetSpreads();
  if (spreadIndex < 0 || spreadIndex >= std::ssize(spreads)) return {};
  return host::Hierarchy().GetChildren(spreads[static_cast<std::size_t>(spreadIndex)]).front();
}

TWReal SpreadFillScale(const IDocument& document, PixelSize size, const SpreadIndexList& spreads) {
  TWReal scale = 0;
  for (const auto index : spreads.empty() ? CollectLayoutSpreadIndices(document, {}) : spreads) {
    const TWRect bounds = GetItemBoundsByPreference(FirstPageOfSpread(document, index));
    if (bounds.IsEmpty()) continue;
    for (const TWReal candidate : {size.width / bounds.Width(), size.height / bounds.Height()}) {
      // The larger quotient wins, so that both sides are covered: 768 x 1024 over a page of 600 x
      // 700 gives 1.28 and about 1.46, and 1.46 stays.
      if (std::isfinite(candidate) && candidate >= scale - kTolerance) scale = candidate;
    }
  }
  return scale > kTolerance ? scale : 1;
}

bool IsTallSmoothScrollingPage(const IDocument& document, WideView layout, PixelSize size) {
  const TWRect bounds = GetItemBoundsByPreference(FirstLayoutPage(document, layout));
  const TWReal scale =
      SpreadFillScale(document, size, CollectLayoutSpreadIndices(document, layout));
  // For a size of 1024 x 768 and a single page of 1024 x 1600 the scale is 1, and 1600 exceeds
  // 1536, so the page is tall.
  return scale * bounds.Height() > kScreensOfATallPage * size.height + kTolerance;
}

}  // namespace brod
