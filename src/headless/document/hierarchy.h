/*
 * Declares the tree queries, which keep no state and look each reference up anew.
 */
#pragma once

#include "host/hierarchy.h"

namespace headless {

class Hierarchy final : public CTWUnknown<IHierarchy> {
 public:
  using CTWUnknown::CTWUnknown;

  ItemKind GetKind(UIDRef object) const override;
  UIDRef GetParent(UIDRef object) const override;
  UIDList GetChildren(UIDRef object) const override;
  UIDList GetDescendants(UIDRef object) const override;
  // The only query that lists a text frame's children; GetChildren and GetDescendants leave them
  // out.
  UIDList GetAnchoredItems(UIDRef textFrame) const override;
  UIDRef GetOwnerPage(UIDRef object) const override;
  UIDRef GetSpread(UIDRef object) const override;
  UIDRef GetMasterItem(UIDRef item) const override;
};

}  // namespace headless
