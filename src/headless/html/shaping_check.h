#pragma once

#include <hb.h>

#include <set>
#include <string>
#include <vector>

namespace headless {

/// Whether a shaper sets each of `texts` (UTF-8) in `subset` with the same advances, offsets,
/// clusters and glyph outlines' extents as in `whole`, the face it was made from. A variable face
/// is compared at each of `instances`, coordinates on its axes.
bool ShapesAlike(hb_face_t* whole, hb_face_t* subset, const std::set<std::string>& texts,
                 const std::set<std::vector<float>>& instances = {});

}  // namespace headless
