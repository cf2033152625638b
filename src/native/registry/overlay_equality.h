#pragma once

#include "shared/overlay_kind.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// Whether two descriptions of one kind define the same overlay, wherever each puts it. Slideshows,
/// hyperlinks and images never do.
bool OverlayDictionariesEqual(OverlayKind kind, const ObjectPtr& a, const ObjectPtr& b);

}  // namespace brod
