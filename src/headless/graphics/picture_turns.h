#pragma once

#include "headless/graphics/cairo_support.h"
#include "host/picture_orientation.h"

namespace headless {

/// The picture as it is to be shown: `stored` turned and mirrored as `orientation` says. `stored`
/// itself when it is upright; null when there is no memory for the copy.
SurfacePtr TurnUpright(const SurfacePtr& stored, PictureOrientation orientation);

}  // namespace headless
