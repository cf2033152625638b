#pragma once

#include "headless/document/model.h"
#include "host/packaging.h"

namespace headless {

/// A package that is not to include every item leaves out those on hidden layers.
class PackageUtils final : public CTWUnknown<IPackageUtils> {
 public:
  using CTWUnknown::CTWUnknown;

  bool TakesPart(UIDRef item, const PackageOptions& options) const override {
    const Node* node = FindNode(item);
    return node && (options.includeAllItems || node->IsOnVisibleLayer());
  }
};

}  // namespace headless
