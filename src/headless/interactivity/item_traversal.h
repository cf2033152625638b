/*
 * Lists the items shown at and below a root, parents first.
 */
#pragma once

#include "host/item_traversal.h"

namespace headless {

class ItemTraversal final : public CTWUnknown<IItemTraversal> {
 public:
  using CTWUnknown::CTWUnknown;

  UIDList GetShownItems(UIDRef root) const override;
};

}  // namespace headless
