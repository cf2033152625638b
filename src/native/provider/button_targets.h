#pragma once

#include "native/overlay_records.h"

namespace brod {

/// Takes from the buttons among a page's records, and those in their containers, each action on an
/// item of that page which has no record: it is hidden, beside the page or nested too deeply.
void DropActionsWithoutTarget(UIDRef page, const RecordList& records);

/// Aims the buttons among `descriptions`, and those in their containers, at the IDs that their
/// targets ended up with when they were paired with the other orientation's.
void ResolveButtonTargets(const std::vector<ObjectPtr>& descriptions,
                          const OverlayIDRegistry& registry);

}  // namespace brod
