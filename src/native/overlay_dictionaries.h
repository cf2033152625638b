#pragma once

// Turns the records of a page into overlay descriptions.

#include <cstdint>
#include <vector>

#include "host/error_code.h"
#include "native/overlay_records.h"
#include "overlays/overlay_creator.h"

namespace brod {

/// The page whose records are being described, and the maps that outlast it.
struct PageBuild {
  UIDRef page;
  std::uint32_t pageIndex;
  OverlayCreator& creator;
  /// The names of the document's own orientation.
  const OverlayNameMap& nameMap;
  OverlayIDRegistry& registry;
  /// Null inside a container that has no partner in the other orientation: what is nested there
  /// is not registered.
  PendingOverlayLists* pendingLists;
  MediaCache& mediaCache;
  /// The overlay that the records are nested in; empty for those of the page itself.
  WideString containerID = {};

  /// The same for the records in `container`, whose registration has settled its ID.
  PageBuild Inside(const ObjectPtr& container, bool isRegistered) const;
};

/// Appends the descriptions of `records` to `out`, in order, and registers them so that the
/// portrait and the landscape appearance of an item share one ID. The first failure ends it; what
/// is in `out` by then stays. `kInvalidArgumentErr` on a page without width.
ErrorCode BuildOverlayDictionaries(const PageBuild& build, const RecordList& records,
                                   std::vector<ObjectPtr>& out);

}  // namespace brod
