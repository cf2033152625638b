#pragma once

#include "host/error_code.h"
#include "overlays/overlay_bindings.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// Appends the description's "Bindings", passing over those of an unknown type or for an unknown
/// event. `kInvalidArgumentErr` for an action that could not be written into a package.
ErrorCode ReadBindings(const ObjectPtr& description, std::vector<OverlayBinding>& bindings);

}  // namespace brod
