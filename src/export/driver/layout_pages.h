#pragma once

// Questions about the pages of one layout. An empty layout name stands for the whole document.

#include <cstdint>
#include <vector>

#include "host/document.h"
#include "shared/exported_pages.h"
#include "shared/image_files.h"

namespace brod {

/// The layout's pages, in order.
UIDList CollectSpreadItems(const IDocument& document, WideView layout);
/// None when the layout has no page.
UIDRef FirstLayoutPage(const IDocument& document, WideView layout);

/// The first page of a spread; none for an index that is out of range.
UIDRef FirstPageOfSpread(const IDocument& document, std::int32_t spreadIndex);

/// The least scale at which the first page of each listed spread, or of every spread when none is
/// listed, covers `size`. It is 1 when no page gives one.
TWReal SpreadFillScale(const IDocument& document, PixelSize size, const SpreadIndexList& spreads);

/// Whether the layout's first page, scaled to cover `size`, is more than twice as high.
bool IsTallSmoothScrollingPage(const IDocument& document, WideView layout, PixelSize size);

}  // namespace brod
