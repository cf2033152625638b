#pragma once

#include "shared/typed_dictionary.h"

namespace brod {

/// Whether two descriptions have no "Bindings", or bindings that do the same. A matching binding
/// without a target watches its own overlay.
bool BindingListsEqual(const ObjectPtr& a, const ObjectPtr& b);

}  // namespace brod
