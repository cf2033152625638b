/*
 * Switches an item's state and later restores the one read beforehand.
 */
#include "host/interactivity.h"

ActiveStateScope::ActiveStateScope(UIDRef item, StateIndex state)
    : item_(item), earlier_(host::Interactivity().GetActiveState(item)) {
  host::Interactivity().ShowState(item, state);
}

ActiveStateScope::~ActiveStateScope() {
  // Empty for an item without states.
  if (earlier_) host::Interactivity().ShowState(item_, *earlier_);
}
