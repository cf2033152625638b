/*
 * Measures page items in page-image pixels by chaining matrices, in which the left factor applies
 * first: from the item to its page, then from the page to its image. Rectangles stay fractional
 * until `PixelSizeOf` rounds their sizes up. The image pan viewport is the exception, being
 * measured in the pixels of the placed image, and text columns are mapped to page points only.
 */
#include "native/overlay_geometry.h"

#include <algorithm>
#include <cmath>

#include "host/hierarchy.h"
#include "host/page_geometry.h"
#include "shared/page_item_geometry.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

constexpr double kPointsPerInch = 72;
/// Content whose width is closer than this to its frame's is as wide as the frame.
constexpr double kSnapDistance = 2;

TWMatrix ItemToPageImageMatrix(UIDRef item, std::uint32_t articleWidth) {
  return host::Geometry().InnerToPageMatrix(item) *
         PageToImageMatrix(GetItemOwnerRef(item), articleWidth);
}

std::uint32_t WholePixels(double length) {
  // A negative length becomes 0 first, since the cast to unsigned would turn it into a huge size.
  return static_cast<std::uint32_t>(std::max(0, CeilWithTolerance(length)));
}

TWRect InsetByStroke(UIDRef frame, const TWRect& bounds) {
  const auto stroke = host::Geometry().GetStroke(frame);
  if (!stroke || stroke->alignment == StrokeAlignment::kOutside) return bounds;

  const bool isCentered = stroke->alignment == StrokeAlignment::kCenter;
  // Half of a centred stroke lies inside the frame, so a weight of 4 takes 2 from the left and
  // from the right; an inside stroke takes all 4.
  const double dx = isCentered ? stroke->weight / 2 : stroke->weight;
  const double dy = isCentered && dx > kTolerance ? dx + 1 : 0;
  const TWRect inside{bounds.left + dx, bounds.top + dy, bounds.right - dx, bounds.bottom - dy};
  // A stroke that fills the frame would turn it inside out.
  return inside.Width() > 0 && inside.Height() > 0 ? inside : bounds;
}

/// The width that the content takes on when it is nearly its frame's.
std::optional<std::uint32_t> SnapContentWidthToFrame(const TWRect& frame, const TWRect& inside,
                                                     const TWRect& content) {
  const std::uint32_t width = WholePixels(inside.Width());
  // The content is compared with the whole frame, but takes the width inside the stroke. With a
  // frame of 300, an inside of 296 and content of 301, the difference is 1 and the result 296. A
  // difference of exactly 2 does not snap.
  if (width == 0 || std::abs(content.Width() - frame.Width()) >= kSnapDistance) return std::nullopt;
  return width;
}

}  // namespace

double GetPageImageScale(UIDRef item, std::uint32_t articleWidth) {
  const double pageWidth = GetItemBoundsByPreference(GetItemOwnerRef(item)).Width();
  // An article 1024 pixels wide on a page of 512 points gives 2. The test avoids a division by
  // zero, and callers take 0 to mean a page without width.
  return pageWidth > kTolerance ? articleWidth / pageWidth : 0;
}

TWMatrix PageToImageMatrix(UIDRef page, std::uint32_t articleWidth) {
  const TWRect bounds = GetItemBoundsByPreference(page);
  const double scale = GetPageImageScale(page, articleWidth);
  // The shift must come before the scaling, as the page's corner is given in points. It makes that
  // corner the origin even on a page that does not start at 0.
  return TWMatrix::Translation(-bounds.left, -bounds.top) * TWMatrix::Scaling(scale, scale);
}

TWRect GetOverlayBounds(UIDRef item, std::uint32_t articleWidth) {
  const IPageGeometry& geometry = host::Geometry();
  // Pictures stand in for an item with states, and need room for all that those paint.
  const bool hasStates = host::Interactivity().GetActiveState(item).has_value();
  return geometry.GetBounds(item,
                            hasStates ? BoundsKind::kPainted : geometry.GetPreferredBoundsKind(),
                            ItemToPageImageMatrix(item, articleWidth));
}

PixelSize PixelSizeOf(const TWRect& rect) {
  return {WholePixels(rect.Width()), WholePixels(rect.Height())};
}

TWRect GetImagePanViewport(UIDRef frame, std::uint32_t imageWidth, std::uint32_t imageResolution) {
  const UIDList children = host::Hierarchy().GetChildren(frame);
  if (host::Hierarchy().GetKind(frame) != ItemKind::kFrame || children.size() != 1) return {};

  const IPageGeometry& geometry = host::Geometry();
  const UIDRef child = children.front();
  // The image is measured in its frame's coordinates, like `window` below, so that one can be
  // subtracted from the other.
  const TWRect image =
      geometry.GetBounds(child, BoundsKind::kPath, geometry.InnerToParentMatrix(child));
  if (image.IsEmpty() || imageResolution == 0) return {};

  // The image's own resolution would count once for its scale and once against it.
  const double scale = imageWidth / image.Width() * kPointsPerInch / imageResolution;
  const TWRect window = geometry.GetBounds(frame, BoundsKind::kPath);
  // An image 1440 pixels wide, placed 720 points wide at a resolution of 144, gives 1440 / 720 *
  // 72 / 144 = 1. If its left edge lies 100 points left of the window's, the viewport starts at
  // 100.
  return TWMatrix::Scaling(scale, scale).Transform(window.Moved(-image.left, -image.top));
}

ScrollGeometry GetScrollGeometry(const NTXOverlayParams& record) {
  const UIDRef content = record.Child();
  const TWMatrix toImage = ItemToPageImageMatrix(content, record.context.articleWidth);
  const TWRect painted = host::Geometry().GetBounds(content, BoundsKind::kPainted, toImage);
  const TWRect shown = PrefersPathBounds(content)
                           ? host::Geometry().GetBounds(content, BoundsKind::kPath, toImage)
                           : painted;

  const TWRect frame = GetOverlayBounds(record);
  const TWRect inside = InsetByStroke(record.item, frame);
  PixelSize size = PixelSizeOf(shown);
  // Whether to snap depends on the painted width, even where the offset and size come from the
  // path. The height never snaps.
  size.width = SnapContentWidthToFrame(frame, inside, painted).value_or(size.width);
  return {inside, shown.LeftTop(), size};
}

TWMatrix TextFrameToPageMatrix(const TextFrame& frame) {
  // The column's area lies in the frame's own coordinates, so its corner is added before the
  // frame's matrix applies.
  return TWMatrix::Translation(frame.area.left, frame.area.top) *
         host::Geometry().InnerToPageMatrix(frame.item);
}

}  // namespace brod
