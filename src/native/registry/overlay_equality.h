#pragma once

#include "shared/overlay_kind.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// Whether two descriptions of one kind define the same overlay, wherever each puts it. Slideshows,
/// hyperlinks and images never do. Scrollable content stands for the pages made for a frame whose
/// content scrolls, which differ in their files alone.
bool OverlayDictionariesEqual(OverlayKind kind, const ObjectPtr& a, const ObjectPtr& b);

}  // namespace brod
