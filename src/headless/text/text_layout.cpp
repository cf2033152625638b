/*
 * Hands a text frame's text, bounds and child boxes to the shared `LayoutCache`, and reads from
 * the resulting layout how far an anchored child moves.
 */
#include "headless/text/text_layout.h"

#include <algorithm>

#include "headless/document/node_geometry.h"
#include "headless/text/layout_cache.h"
#include "headless/text/overflowing_text.h"

namespace headless {

namespace {

// One box per child, in the order of `children`, so that a box's index is also the child's index
// in `anchorShifts`.
std::vector<TWRect> AnchorBoxes(const Node& frame) {
  std::vector<TWRect> anchorBoxes;
  for (const Node* child : frame.children) {
    // Its outline, because what it paints depends on its state and on the text inside it.
    anchorBoxes.push_back(BoundsOf(*child, BoundsKind::kPath, child->properties->transform));
  }
  return anchorBoxes;
}

}  // namespace

std::shared_ptr<const TextLayout> LayOutText(const Node& frame) {
  auto layout = host::Service<LayoutCache>().Get(*frame.As<Text>(), frame.properties->bounds,
                                                 AnchorBoxes(frame));
  NoticeOverflowingText(frame, *layout);
  return layout;
}

bool LayOutTextAhead(const Node& frame) {
  return host::Service<LayoutCache>().Prepare(*frame.As<Text>(), frame.properties->bounds,
                                              AnchorBoxes(frame));
}

std::optional<TWPoint> AnchorShift(const Node& anchored) {
  const std::vector<Node*>& siblings = anchored.parent->children;
  // The parent must be a text frame that lists `anchored`, for an index past the last child has no
  // shift.
  const auto index = std::ranges::find(siblings, &anchored) - siblings.begin();
  return LayOutText(*anchored.parent)->anchorShifts[index];
}

}  // namespace headless
