#pragma once

#include "host/error_code.h"
#include "overlays/base_overlay.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// The overlay with both of its appearances and its place in the order, which is more than a
/// description says. Empty for an ad, which has no such form, and for a container that holds one.
ObjectPtr WriteOverlayToDictionary(const BaseOverlay& overlay);

/// Appends one dictionary for each overlay. Stops with `kFailure` at the first that cannot be
/// written; those before it stay in the array.
ErrorCode WriteOverlayListToDictionary(const OverlayList& overlays, const ObjectPtr& array);

}  // namespace brod
