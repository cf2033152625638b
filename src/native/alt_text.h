#pragma once

#include "native/overlay_records.h"

namespace brod {

/// The item's alternative text. Placed content without one of its own has its frame's.
WideString GetItemAltText(UIDRef item);

/// Adds the text of the record's item, if it has one and the context asks for it.
void AddAltTextToDictionary(const ObjectPtr& description, const NTXOverlayParams& record);

}  // namespace brod
