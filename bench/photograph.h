#pragma once

#include <string>

namespace bench {

/// The size of a camera's 12 megapixel photograph, in the proportions of the frame that shows it.
inline constexpr int kPhotographWidth = 4272;
inline constexpr int kPhotographHeight = 2848;

/// A JPEG file of that size that costs a codec what a photograph does: it has detail at every
/// scale, down to the grain, and colour at the coarse ones. Each seed gives its own.
std::string MakePhotograph(unsigned seed);

}  // namespace bench
