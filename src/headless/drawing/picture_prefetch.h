#pragma once

#include "headless/document/model.h"

namespace headless {

/// After `node`'s picture was decoded to be drawn, has a worker decode, at the same size, the
/// pictures that stand in the same place on the pages that follow, inside items of the same sizes
/// and transforms: drawn in the same way, they are needed at that size too.
void PrefetchFollowingPictures(const Node& node, const LXFile& file);

}  // namespace headless
