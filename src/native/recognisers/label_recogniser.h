#pragma once

#include "native/recognisers/recognisers.h"

namespace brod {

/// The record for what the item's label declares, or for an HTML item; else null. The content of a
/// container is not looked at.
RecordPtr RecogniseLabelOverlay(UIDRef item, const ItemSite& site);

}  // namespace brod
