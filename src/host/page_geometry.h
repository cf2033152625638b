#pragma once

#include <optional>

#include "host/geometry.h"
#include "host/session.h"
#include "host/uid.h"

enum class BoundsKind {
  /// Around the object's outline.
  kPath,
  /// Around all that it paints: its stroke, and children that it does not clip. What its ancestors
  /// clip away still counts, and so does each of its states.
  kPainted,
};

enum class StrokeAlignment { kCenter, kInside, kOutside };

struct ItemStroke {
  TWReal weight = 0;
  StrokeAlignment alignment = StrokeAlignment::kCenter;
};

/// Receives an outline, piece by piece.
class IOutlineInfo {
 public:
  virtual void MoveTo(const TWPoint& point) = 0;
  virtual void LineTo(const TWPoint& point) = 0;
  virtual void CurveTo(const TWPoint& control1, const TWPoint& control2, const TWPoint& end) = 0;
  virtual void ClosePath() = 0;

 protected:
  ~IOutlineInfo() = default;
};

/// Where spreads, pages and page items are.
///
/// Each has inner coordinates, in which its outline is upright. Those of a page start at its
/// top-left corner, and those of a spread at the top-left corner of its first page.
class IPageGeometry : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x16C8};

  /// The kind of bounds by which the user measures items.
  virtual BoundsKind GetPreferredBoundsKind() const = 0;

  /// The box around the object once `matrix` has been applied to its inner coordinates.
  virtual TWRect GetBounds(UIDRef object, BoundsKind kind, const TWMatrix& matrix = {}) const = 0;
  /// The box around it in the coordinates of its spread.
  TWRect GetBoundsInSpread(UIDRef object, BoundsKind kind) const {
    return GetBounds(object, kind, InnerToSpreadMatrix(object));
  }

  virtual TWMatrix InnerToParentMatrix(UIDRef object) const = 0;
  /// To the coordinates of the page that owns it.
  virtual TWMatrix InnerToPageMatrix(UIDRef object) const = 0;
  virtual TWMatrix InnerToSpreadMatrix(UIDRef object) const = 0;

  /// Hands over the closed outline of the object, in its inner coordinates.
  virtual void TraceOutline(UIDRef object, IOutlineInfo& outline) const = 0;
  /// Nothing for an item that cannot have a stroke. A frame without one has the weight 0.
  virtual std::optional<ItemStroke> GetStroke(UIDRef item) const = 0;
  /// Whether the item as a whole has been made less than opaque.
  virtual bool HasTransparency(UIDRef item) const = 0;
};

namespace host {

inline const IPageGeometry& Geometry() { return Service<IPageGeometry>(); }

}  // namespace host
