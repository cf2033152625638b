#pragma once

#include <vector>

#include "headless/document/model.h"
#include "host/interactivity.h"

namespace headless {

/// The actions of a button or a page, with their targets and files resolved. None for other nodes.
std::vector<Behavior> BehaviorsOf(const Node& source);

}  // namespace headless
