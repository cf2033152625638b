#pragma once

#include "host/session.h"
#include "host/uid.h"

class IItemTraversal : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x161C};

  /// The page items that drawing `root` would come to, in that order and however far outside their
  /// frames they lie: no hidden layers, no states but the shown ones, and no anchored items for
  /// which the text has no room.
  virtual UIDList GetShownItems(UIDRef root) const = 0;
};

namespace host {

inline IItemTraversal& ItemTraversal() { return Service<IItemTraversal>(); }

}  // namespace host
