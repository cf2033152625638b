#pragma once

// Which items show, and in what order, in every medium.

#include "headless/document/model.h"

namespace headless {

/// A child on its parent's layer goes with the parent, also when that is drawn though hidden.
bool ShowsInParent(const Node& child);

/// An item may reach onto the neighbouring page, where it has to lie over that page's lower layers.
std::vector<const Node*> ItemsBackToFront(const Node& spread);

}  // namespace headless
