#pragma once

// Overlays are measured in the pixels of the page image: the origin is the page's top-left corner,
// and the page is `articleWidth` pixels wide.

#include <cstdint>

#include "native/overlay_records.h"

namespace brod {

/// The rectangle of an item's overlay, not rounded. Empty on a page without width.
TWRect GetOverlayBounds(UIDRef item, std::uint32_t articleWidth);

}  // namespace brod
