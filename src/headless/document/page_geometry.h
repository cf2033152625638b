/*
 * Declares the service that gives the bounds, matrices, outlines and strokes of a document's
 * objects by reference.
 */
#pragma once

#include "host/page_geometry.h"

namespace headless {

class PageGeometry final : public CTWUnknown<IPageGeometry> {
 public:
  using CTWUnknown::CTWUnknown;

  /// A document's `bounds` are those of the outline.
  BoundsKind GetPreferredBoundsKind() const override { return BoundsKind::kPath; }
  // The matrix is applied to inner coordinates, so passing InnerToPageMatrix of the same object
  // gives its bounds on the page.
  TWRect GetBounds(UIDRef object, BoundsKind kind, const TWMatrix& matrix) const override;
  TWMatrix InnerToParentMatrix(UIDRef object) const override;
  TWMatrix InnerToPageMatrix(UIDRef object) const override;
  TWMatrix InnerToSpreadMatrix(UIDRef object) const override;
  void TraceOutline(UIDRef object, IOutlineInfo& outline) const override;
  std::optional<ItemStroke> GetStroke(UIDRef item) const override;
  bool HasTransparency(UIDRef item) const override;
};

}  // namespace headless
