#pragma once

// The actions by which a multi-state object behaves as the slideshow that its label describes.

#include "host/html_dom.h"
#include "html/effects/action_lists.h"

namespace brod {

struct SlideshowPlay {
  /// It starts by itself, and so only after the label's delay.
  bool withDelay = false;
  /// The slides fade into each other if the label says so, which makes each last longer.
  bool crossFade = false;
};

// When the object is hidden until triggered, both begin by showing it, and may add that effect to
// the style sheet.

WideString MakeSlideshowPlayActions(UIDRef object, Loom::CHTMLNode& styleSheet, SlideshowPlay play);
/// The triggers for a swipe in each direction.
TriggerMap MakeSwipeActions(UIDRef object, Loom::CHTMLNode& styleSheet);

bool IsReversedSlideshow(UIDRef object);
/// Makes each step to the next state one to the previous, and the other way round.
void ReverseSteps(ActionList& actions);

}  // namespace brod
