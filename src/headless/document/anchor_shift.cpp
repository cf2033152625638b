/*
 * Gives a zero shift for every node, never an empty optional.
 */
#include "headless/document/node_geometry.h"

namespace headless {

std::optional<TWPoint> AnchorShift(const Node&) { return TWPoint{}; }

}  // namespace headless
