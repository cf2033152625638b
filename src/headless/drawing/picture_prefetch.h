#pragma once

#include "headless/document/model.h"
#include "headless/graphics/image_decoders.h"

namespace headless {

/// When `node`'s picture is about to be decoded for drawing at `needed`, has workers decode, at the
/// same size, the pictures that stand in the same place on the pages that follow, inside items of
/// the same sizes and transforms: drawn in the same way, they are needed at that size too.
void PrefetchFollowingPictures(const Node& node, ImageSize needed);
/// When `node`'s picture is about to be made smaller for drawing at `needed`, has workers make
/// those pictures smaller for that size as soon as they are decoded for their own pages
/// (`ImageCache::Foresee`): a page's thumbnail follows the page.
void ForeseeFollowingPictures(const Node& node, ImageSize needed);

}  // namespace headless
