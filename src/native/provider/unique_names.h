#pragma once

#include "native/overlay_records.h"

namespace brod {

/// Enters the records of the latest page, and those nested in them, in the name map of their
/// orientation, and gives a `uniqueName` to each that needs one. Hyperlinks take no part.
///
/// The second record of a name is "Name_2", and so on, unless another record goes by that already:
/// then the next free number serves. The first record of a name keeps it, unless an earlier one was
/// numbered to it. So no two records of an orientation share an ID. A landscape record takes over
/// from the portrait one of the same name, page and kind instead, so that the two become one
/// overlay; one without a partner takes an ID that neither orientation uses.
void AssignUniqueNames(const RecordList& pageRecords, Orientation orientation,
                       PerOrientation<OverlayNameMap>& names);

}  // namespace brod
