/*
 * Walks up the hierarchy from an item and merges the outlines of the frames around it into one
 * path for clipping. For each frame the host traces the outline into a PathBuilder, which
 * transforms the points to spread coordinates as they arrive.
 */
#include "rendering/item_clip_path.h"

#include <algorithm>
#include <limits>

#include "host/hierarchy.h"
#include "host/page_geometry.h"

namespace brod {
namespace {

// Clamped first, because converting a value beyond the range of float is undefined.
float ToFloat(TWReal value) {
  constexpr TWReal kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

/// Collects an outline as a path, transformed.
class PathBuilder final : public IOutlineInfo {
 public:
  explicit PathBuilder(const TWMatrix& matrix) : matrix_(matrix) {}

  const PlexoPath& Path() const { return path_; }

  void MoveTo(const TWPoint& point) override {
    start_ = point;
    Add(PathCode::kMove, point);
  }
  void LineTo(const TWPoint& point) override { Add(PathCode::kLine, point); }
  void CurveTo(const TWPoint& control1, const TWPoint& control2, const TWPoint& end) override {
    for (const TWPoint& point : {control1, control2, end}) Add(PathCode::kCurve, point);
  }
  void ClosePath() override {
    // Skips a close that has nothing before it or that follows another close. The point stored
    // with it is where the subpath began.
    if (!path_.empty() && path_.back().code != PathCode::kClose) Add(PathCode::kClose, start_);
  }

 private:
  void Add(PathCode code, const TWPoint& point) {
    const auto [x, y] = matrix_.Transform(point);
    path_.push_back({code, ToFloat(x), ToFloat(y)});
  }

  TWMatrix matrix_;
  TWPoint start_;
  PlexoPath path_;
};

}  // namespace

PlexoPath BuildItemClipPath(UIDRef item) {
  const IHierarchy& hierarchy = host::Hierarchy();
  UIDRef outer = hierarchy.GetParent(item);
  // Steps over a single group. With a second group around the first, the loop below ends at once
  // and the path stays empty.
  if (hierarchy.GetKind(outer) == ItemKind::kGroup) outer = hierarchy.GetParent(outer);

  PlexoPath clip;
  for (; hierarchy.GetKind(outer) == ItemKind::kFrame; outer = hierarchy.GetParent(outer)) {
    PathBuilder outline(host::Geometry().InnerToSpreadMatrix(outer));
    host::Geometry().TraceOutline(outer, outline);
    clip = clip.empty() ? outline.Path() : host::Graphics().Union(clip, outline.Path());
  }
  return clip;
}

void ClipPortToItemOutline(PlexoPort& port, UIDRef item) {
  // An empty path means that no frame was found, not that nothing may show, so the port is then
  // left unclipped.
  if (const PlexoPath path = BuildItemClipPath(item); !path.empty()) port.ClipPath(path);
}

}  // namespace brod
