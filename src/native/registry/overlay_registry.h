#pragma once

// Lets the portrait and the landscape description of an item share one ID, so that they become one
// overlay. The two documents are exported one after the other, and what ties an item of the second
// to its candidates in the first is the page index.

#include "native/overlay_records.h"

namespace brod {

/// Whether a description may take the ID of an equal one when none has its own ID.
enum class ContentMatch : bool { kSkip, kAllow };

/// True when `description` has found its partner, whose ID it now has. A partner that is defined
/// differently is taken with a warning, except by a button, which gets an ID of its own.
/// Hyperlinks are never registered, nor is anything without `pendingLists`.
bool RegisterOverlayDictionary(std::uint32_t pageIndex, OverlayKind kind,
                               const ObjectPtr& description, OverlayIDRegistry& registry,
                               PendingOverlayLists* pendingLists, ContentMatch contentMatch);

/// True when `container` has found its partner or now waits for one.
bool RegisterContainerDictionary(std::uint32_t pageIndex, const ObjectPtr& container,
                                 OverlayIDRegistry& registry, PendingOverlayLists* pendingLists,
                                 ContentMatch contentMatch);

/// For each state of a registered container, whether the first description under the container's
/// ID has the same state at that position.
std::vector<bool> MarkMatchingStates(const ObjectPtr& container, const OverlayIDRegistry& registry);

}  // namespace brod
