#pragma once

#include "host/graphics.h"
#include "host/uid.h"

namespace brod {

/// The union of the outlines of the frames that stand around an item, one in the other, in spread
/// coordinates. One group may lie between them and the item. Empty when there are none.
PlexoPath BuildItemClipPath(UIDRef item);

/// Clips a port that is in spread coordinates to that path, if there is one.
void ClipPortToItemOutline(PlexoPort& port, UIDRef item);

}  // namespace brod
