#pragma once

#include "headless/document/model.h"

namespace headless {

/// How far the composed text moves an anchored item, with all it holds, from where its bounds and
/// transform put it. Nothing when the text frame has no room left for it.
std::optional<TWPoint> AnchorShift(const Node& anchored);

/// The node's transform and, for an anchored item, its shift.
TWMatrix InnerToParent(const Node& node);
TWMatrix InnerToPage(const Node& node);
TWMatrix InnerToSpread(const Node& node);

/// The box around the node once `matrix` has been applied to its inner coordinates.
TWRect BoundsOf(const Node& node, BoundsKind kind, const TWMatrix& matrix = {});
/// A frame's shape, or the rectangle of any other node, in its inner coordinates.
void TraceOutline(const Node& node, IOutlineInfo& outline);

}  // namespace headless
