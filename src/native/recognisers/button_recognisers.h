#pragma once

#include "native/recognisers/recognisers.h"

namespace brod {

/// A button that only navigates is a link. One that first does something else is a button overlay,
/// which comes second and starts the link, if there is one, as its last action.
RecordList RecogniseButtonOverlays(UIDRef button, const ItemSite& site);

}  // namespace brod
