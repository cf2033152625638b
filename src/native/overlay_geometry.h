#pragma once

// Overlays are measured in the pixels of the page image: the origin is the page's top-left corner,
// and the page is `articleWidth` pixels wide. On a page without width everything is empty.

#include <cstdint>

#include "native/overlay_records.h"
#include "shared/image_files.h"

namespace brod {

/// Pixels per point on the page that an item is on, or on a page itself.
double GetPageImageScale(UIDRef item, std::uint32_t articleWidth);
/// From the coordinates of `page` to its image.
TWMatrix PageToImageMatrix(UIDRef page, std::uint32_t articleWidth);

/// The rectangle of an item's overlay, not rounded.
TWRect GetOverlayBounds(UIDRef item, std::uint32_t articleWidth);
inline TWRect GetOverlayBounds(const NTXOverlayParams& record) {
  return GetOverlayBounds(record.item, record.context.articleWidth);
}

/// The whole pixels that a rectangle needs.
PixelSize PixelSizeOf(const TWRect& rect);

/// What a frame shows of its only child, an image that is `imageWidth` pixels wide, in the image's
/// pixels. Empty for any other item.
TWRect GetImagePanViewport(UIDRef frame, std::uint32_t imageWidth, std::uint32_t imageResolution);

/// A record's item as a window on its content.
struct ScrollGeometry {
  /// Inside the stroke.
  TWRect frame;
  TWPoint contentOffset;
  /// Content that is nearly as wide as its frame counts as exactly so, and does not scroll
  /// sideways.
  PixelSize contentSize;
};

ScrollGeometry GetScrollGeometry(const NTXOverlayParams& record);

/// From a column's area to the points of its page.
TWMatrix TextFrameToPageMatrix(const TextFrame& frame);

}  // namespace brod
