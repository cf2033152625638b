#pragma once

#include "native/overlay_records.h"

namespace brod {

/// Aims the buttons among `descriptions`, and those in their containers, at the IDs that their
/// targets ended up with when they were paired with the other orientation's.
void ResolveButtonTargets(const std::vector<ObjectPtr>& descriptions,
                          const OverlayIDRegistry& registry);

}  // namespace brod
