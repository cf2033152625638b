#pragma once

#include "headless/document/content.h"
#include "headless/text/text_layout.h"

namespace headless {

/// Lays `text` out within `bounds`. `anchorBoxes` are the boxes of the frame's children.
TextLayout FlowText(const Text& text, const TWRect& bounds, const std::vector<TWRect>& anchorBoxes);

}  // namespace headless
