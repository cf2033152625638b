#pragma once

// Lets the portrait and the landscape description of an item share one ID, so that they become one
// overlay. The two documents are exported one after the other, and what ties an item of the second
// to its candidates in the first is the page index.

#include "native/overlay_dictionaries.h"

namespace brod {

/// Whether a description may take the ID of an equal one in the same container when none has its
/// own ID. It never takes an ID that another item of its orientation has by name.
enum class ContentMatch : bool { kSkip, kAllow };

/// True when `description` has found its partner, whose ID it now has. A partner that is defined
/// differently is taken with a warning, except by a button, which gets an ID of its own.
/// Hyperlinks are never registered, nor is anything without `build.pendingLists`.
bool RegisterOverlayDictionary(const PageBuild& build, OverlayKind kind,
                               const ObjectPtr& description, ContentMatch contentMatch);

/// True when `container` has found its partner or now waits for one.
bool RegisterContainerDictionary(const PageBuild& build, const ObjectPtr& container,
                                 ContentMatch contentMatch);

/// For each state of a registered container, whether the first description under the container's
/// ID has the same state at that position.
std::vector<bool> MarkMatchingStates(const ObjectPtr& container, const OverlayIDRegistry& registry);

}  // namespace brod
