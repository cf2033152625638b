#pragma once

#include "native/overlay_records.h"

namespace brod {

/// Enters the records of the latest page, and those nested in them, in the name map of their
/// orientation, and gives a `uniqueName` to each that needs one. Hyperlinks take no part.
///
/// The second record of a name is "Name_2", and so on. A landscape record takes over from the
/// portrait one of the same name, page and kind instead, so that the two become one overlay.
void AssignUniqueNames(const RecordList& pageRecords, Orientation orientation,
                       PerOrientation<OverlayNameMap>& names);

}  // namespace brod
