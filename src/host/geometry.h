#pragma once

#include <optional>

/// Lengths are points; y grows downwards.
using TWReal = double;

/// Two lengths that differ by no more than this are the same length.
inline constexpr TWReal kTolerance = 1e-8;

struct TWPoint {
  TWReal x = 0;
  TWReal y = 0;

  friend bool operator==(const TWPoint&, const TWPoint&) = default;
};

struct TWRect {
  TWReal left = 0;
  TWReal top = 0;
  TWReal right = 0;
  TWReal bottom = 0;

  static TWRect FromSize(TWReal x, TWReal y, TWReal width, TWReal height) {
    return {x, y, x + width, y + height};
  }

  TWReal Width() const { return right - left; }
  TWReal Height() const { return bottom - top; }
  TWPoint LeftTop() const { return {left, top}; }
  /// True when the rectangle encloses no area.
  bool IsEmpty() const { return !(left < right && top < bottom); }

  TWRect Moved(TWReal dx, TWReal dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  /// Smaller by `amount` on every side; a negative amount makes it larger.
  TWRect Inset(TWReal amount) const {
    return {left + amount, top + amount, right - amount, bottom - amount};
  }

  friend bool operator==(const TWRect&, const TWRect&) = default;
};

/// The smallest rectangle around both. An empty rectangle adds nothing.
TWRect Union(const TWRect& a, const TWRect& b);
/// The area that both cover, or the zero rectangle.
TWRect Intersection(const TWRect& a, const TWRect& b);

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct TWMatrix {
  TWReal a = 1;
  TWReal b = 0;
  TWReal c = 0;
  TWReal d = 1;
  TWReal tx = 0;
  TWReal ty = 0;

  static TWMatrix Translation(TWReal dx, TWReal dy) { return {1, 0, 0, 1, dx, dy}; }
  static TWMatrix Scaling(TWReal sx, TWReal sy) { return {sx, 0, 0, sy, 0, 0}; }

  TWPoint Transform(const TWPoint& point) const;
  /// The bounding box of the transformed rectangle.
  TWRect Transform(const TWRect& rect) const;
  /// Nothing when the matrix flattens the plane.
  std::optional<TWMatrix> Inverse() const;

  /// The matrix that applies `first` and then `second`.
  friend TWMatrix operator*(const TWMatrix& first, const TWMatrix& second);
  friend bool operator==(const TWMatrix&, const TWMatrix&) = default;
};
