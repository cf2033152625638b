#pragma once

#include "shared/typed_dictionary.h"

namespace brod {

/// The targets of the buttons that step through a legacy slideshow.
inline constexpr WideView kPreviousSlideTarget = u"previousSlide";
inline constexpr WideView kNextSlideTarget = u"nextSlide";

/// Lets a legacy slideshow use the pictures of its `partner` in the other orientation: the slides
/// when the two have the same size and as many of them, and the buttons' pictures when the buttons
/// pair up. True when they do.
bool ShareLegacySlideshowAssets(const ObjectPtr& slideshow, const ObjectPtr& partner);

}  // namespace brod
