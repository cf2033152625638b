/*
 * Turns object references into nodes, paints them through a `Painter`, and reports whether an
 * item's spread holds transparency.
 */
#include "headless/drawing/draw_manager.h"

#include <algorithm>

#include "headless/drawing/host_handlers.h"
#include "headless/drawing/painter.h"

namespace headless {
namespace {

bool HoldsTransparency(const Node* node) {
  return node->properties->opacity < 1 || std::ranges::any_of(node->children, HoldsTransparency);
}

}  // namespace

DrawManager::DrawManager(ITWUnknown& object) : CTWUnknown(object) {
  DeclareDrawEventHandlers(host::Service<ObjectModel>());
}

DrawOutcome DrawManager::Draw(ViewPort& viewPort, UIDRef object, DrawFlags flags) {
  auto* port = dynamic_cast<CairoPort*>(&viewPort.port);
  if (!port) return DrawOutcome::kFailed;
  const Node* node = FindNode(object);
  // An object without a node counts as complete, so callers that stop on other outcomes carry on.
  return node ? Painter(viewPort, *port, flags).Draw(*node) : DrawOutcome::kComplete;
}

bool DrawManager::NeedsRegion(UIDRef item) const {
  // The whole spread counts: an opaque item gets true if a neighbour has opacity 0.5.
  const Node* spread = FindNode(host::Hierarchy().GetSpread(item));
  return spread && HoldsTransparency(spread);
}

}  // namespace headless
