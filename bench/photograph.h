#pragma once

#include <string>

namespace bench {

/// A JPEG file of 2400 x 1600 pixels that costs a codec what a photograph does: it has detail at
/// every scale, down to the grain, and colour at the coarse ones. Each seed gives its own.
std::string MakePhotograph(unsigned seed);

}  // namespace bench
