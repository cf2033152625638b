#pragma once

// What each kind of object puts on a port, in its inner coordinates and without what it holds.

#include "headless/document/model.h"
#include "headless/graphics/cairo_port.h"

namespace headless {

/// The paper of a page, the fill of a frame, a picture, a poster, or text.
void PaintContent(CairoPort& port, const Node& node);
/// Clips to a frame's outline. Does nothing for other nodes.
void ClipToFrame(CairoPort& port, const Node& node);
/// A frame's stroke, which lies over its children.
void PaintStroke(CairoPort& port, const Node& node);

}  // namespace headless
