/*
 * Rectangle and affine matrix arithmetic on plain values, without shared state. Empty rectangles
 * are settled before or after the min and max steps, and mapping a rectangle or multiplying
 * matrices builds on mapping a point.
 */
#include "host/geometry.h"

#include <algorithm>
#include <cmath>

TWRect Union(const TWRect& a, const TWRect& b) {
  if (b.IsEmpty()) return a;
  if (a.IsEmpty()) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

TWRect Intersection(const TWRect& a, const TWRect& b) {
  // Rectangles that are apart give crossed edges: spans 0 to 10 and 20 to 30 give left 20, right
  // 10. Such a result becomes the zero rectangle.
  const TWRect common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
  return common.IsEmpty() ? TWRect{} : common;
}

TWPoint TWMatrix::Transform(const TWPoint& point) const {
  return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

TWRect TWMatrix::Transform(const TWRect& rect) const {
  // All four corners count, since a turn can make any of them the extreme. With a=0, b=1, c=-1,
  // d=0, the rectangle (0, 0, 2, 1) becomes (-1, 0, 0, 2).
  const TWPoint p = Transform(TWPoint{rect.left, rect.top});
  const TWPoint q = Transform(TWPoint{rect.right, rect.top});
  const TWPoint r = Transform(TWPoint{rect.left, rect.bottom});
  const TWPoint s = Transform(TWPoint{rect.right, rect.bottom});
  const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
  const auto [top, bottom] = std::minmax({p.y, q.y, r.y, s.y});
  return {left, top, right, bottom};
}

std::optional<TWMatrix> TWMatrix::Inverse() const {
  const TWReal determinant = a * d - b * c;
  // Rejects zero, subnormal, infinite and NaN determinants before the divisions.
  if (!std::isnormal(determinant)) return std::nullopt;
  return TWMatrix{d / determinant,
                  -b / determinant,
                  -c / determinant,
                  a / determinant,
                  (c * ty - d * tx) / determinant,
                  (b * tx - a * ty) / determinant};
}

TWMatrix operator*(const TWMatrix& first, const TWMatrix& second) {
  // The first translation passes through the second matrix, so order matters: moving by 10 and
  // then doubling gives tx 20, the reverse gives 10.
  const TWPoint origin = second.Transform(TWPoint{first.tx, first.ty});
  return {first.a * second.a + first.b * second.c,
          first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c,
          first.c * second.b + first.d * second.d,
          origin.x,
          origin.y};
}
