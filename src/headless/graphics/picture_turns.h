#pragma once

#include "headless/graphics/cairo_support.h"
#include "headless/graphics/image_decoders.h"
#include "host/picture_orientation.h"

namespace headless {

/// The picture as it is to be shown: `stored` turned and mirrored as `orientation` says. `stored`
/// itself when it is upright; null when there is no memory for the copy.
SurfacePtr TurnUpright(const SurfacePtr& stored, PictureOrientation orientation);

/// The size of a picture of the `stored` size as it is shown.
constexpr ImageSize TurnedSize(ImageSize stored, PictureOrientation orientation) {
  return SwapsSides(orientation) ? ImageSize{stored.height, stored.width} : stored;
}

}  // namespace headless
