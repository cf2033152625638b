/*
 * Answers geometry questions about references by finding the node and handing it to the functions
 * of node_geometry.h. A reference that names no node gives an empty or default result instead of
 * an error.
 */
#include "headless/document/page_geometry.h"

#include "headless/document/node_geometry.h"

namespace headless {

TWRect PageGeometry::GetBounds(UIDRef object, BoundsKind kind, const TWMatrix& matrix) const {
  const Node* node = FindNode(object);
  return node ? BoundsOf(*node, kind, matrix) : TWRect{};
}

TWMatrix PageGeometry::InnerToParentMatrix(UIDRef object) const {
  const Node* node = FindNode(object);
  return node ? InnerToParent(*node) : TWMatrix{};
}

TWMatrix PageGeometry::InnerToPageMatrix(UIDRef object) const {
  const Node* node = FindNode(object);
  return node ? InnerToPage(*node) : TWMatrix{};
}

TWMatrix PageGeometry::InnerToSpreadMatrix(UIDRef object) const {
  const Node* node = FindNode(object);
  return node ? InnerToSpread(*node) : TWMatrix{};
}

void PageGeometry::TraceOutline(UIDRef object, IOutlineInfo& outline) const {
  // The qualified name is needed, because the member of the same name hides the free function.
  if (const Node* node = FindNode(object)) headless::TraceOutline(*node, outline);
}

std::optional<ItemStroke> PageGeometry::GetStroke(UIDRef item) const {
  const Frame* frame = FindContent<Frame>(item);
  if (!frame) return std::nullopt;
  // A frame without a stroke gives a default ItemStroke, which keeps it apart from an item that is
  // no frame and gives nothing.
  return frame->stroke ? ItemStroke{frame->stroke->weight, frame->stroke->alignment} : ItemStroke{};
}

bool PageGeometry::HasTransparency(UIDRef item) const {
  const Node* node = FindNode(item);
  // Looks at the object's own opacity, not at that of its parents or children.
  return node && node->properties->opacity < 1;
}

}  // namespace headless
