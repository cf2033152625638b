/*
 * Works out where a node lies and what shape it has, from its bounds, its transform and its chain
 * of parents. In a product of matrices the left one is applied first, so a walk up the tree
 * appends each parent's step on the right, while BoundsOf, going down, puts the child's matrix
 * before the one it was given.
 */
#include "headless/document/node_geometry.h"

namespace headless {
namespace {

/// How far the control points of a quarter circle's Bézier curve lie from its ends, for radius 1.
constexpr TWReal kCircleHandle = 0.5522847498307936;

TWMatrix InnerToAncestor(const Node& node, const Node* ancestor) {
  TWMatrix matrix;
  // The ancestor's own transform is left out, so a page measured against itself gives the
  // identity. With a null ancestor the walk takes in the topmost node's transform too.
  for (const Node* step = &node; step && step != ancestor; step = step->parent) {
    matrix = matrix * InnerToParent(*step);
  }
  return matrix;
}

// How far the stroke reaches beyond the path: a weight of 4 gives 0 inside, 2 centered and 4
// outside.
TWReal StrokeOverhang(const Frame& frame) {
  if (!frame.stroke || frame.stroke->alignment == StrokeAlignment::kInside) return 0;
  const bool centered = frame.stroke->alignment == StrokeAlignment::kCenter;
  return centered ? frame.stroke->weight / 2 : frame.stroke->weight;
}

void TraceRectangle(const TWRect& box, IOutlineInfo& outline) {
  outline.MoveTo({box.left, box.top});
  outline.LineTo({box.right, box.top});
  outline.LineTo({box.right, box.bottom});
  outline.LineTo({box.left, box.bottom});
  outline.ClosePath();
}

void TraceEllipse(const TWRect& box, IOutlineInfo& outline) {
  const TWMatrix quarterTurn{0, 1, -1, 0, 0, 0};
  // Maps the circle of radius 1 around the origin onto the box. With left 10, top 20, width 40 and
  // height 20, the point (1, 0) goes to (2, 1), then (40, 10), then (50, 30), the middle of the
  // right edge.
  TWMatrix toBox = TWMatrix::Translation(1, 1) *
                   TWMatrix::Scaling(box.Width() / 2, box.Height() / 2) *
                   TWMatrix::Translation(box.left, box.top);
  const auto at = [&](TWReal x, TWReal y) { return toBox.Transform(TWPoint{x, y}); };

  outline.MoveTo(at(1, 0));
  for (int quarter = 0; quarter < 4; ++quarter) {
    outline.CurveTo(at(1, kCircleHandle), at(kCircleHandle, 1), at(0, 1));
    // The turn goes in front so that it acts on the circle before the stretching. It takes (1, 0)
    // to (0, 1), so the next quarter starts where this one ended.
    toBox = quarterTurn * toBox;
  }
  outline.ClosePath();
}

}  // namespace

TWMatrix InnerToParent(const Node& node) {
  if (!node.IsAnchored()) return node.properties->transform;
  const TWPoint shift = AnchorShift(node).value_or(TWPoint{});
  return node.properties->transform * TWMatrix::Translation(shift.x, shift.y);
}

TWMatrix InnerToPage(const Node& node) { return InnerToAncestor(node, node.page); }

TWMatrix InnerToSpread(const Node& node) { return InnerToAncestor(node, nullptr); }

TWRect BoundsOf(const Node& node, BoundsKind kind, const TWMatrix& matrix) {
  const TWRect& bounds = node.properties->bounds;
  const bool isSheet = node.kind == ItemKind::kSpread || node.kind == ItemKind::kPage;
  if (kind == BoundsKind::kPath || isSheet) return matrix.Transform(bounds);
  // A frame's box grows by its stroke alone; its children are not visited.
  if (const Frame* frame = node.As<Frame>()) {
    return matrix.Transform(bounds.Inset(-StrokeOverhang(*frame)));
  }

  TWRect painted = matrix.Transform(bounds);
  for (const Node* child : node.children) {
    // An anchored item that found no room in the text has no place, and must not widen the box.
    if (child->IsAnchored() && !AnchorShift(*child)) continue;
    painted = Union(painted, BoundsOf(*child, kind, InnerToParent(*child) * matrix));
  }
  return painted;
}

void TraceOutline(const Node& node, IOutlineInfo& outline) {
  const Frame* frame = node.As<Frame>();
  if (frame && frame->shape == Frame::Shape::kEllipse) {
    TraceEllipse(node.properties->bounds, outline);
  } else {
    TraceRectangle(node.properties->bounds, outline);
  }
}

}  // namespace headless
