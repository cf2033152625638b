#pragma once

#include "native/overlay_records.h"

namespace brod {

/// Whether a behaviour of that kind goes to a page, a URL or a file.
bool IsNavigation(BehaviorKind kind);

/// What the button does up to its first navigation, which starts `link`. An action is left out when
/// there will be no overlay for it to aim at; `link` may be null.
ButtonParams ReadButtonActions(UIDRef button, const NTXOverlayParams* link,
                               Orientation orientation);

}  // namespace brod
