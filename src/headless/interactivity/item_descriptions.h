/*
 * Answers what an item is called and what alternative text it has, read from its node at each
 * call.
 */
#pragma once

#include "host/item_descriptions.h"

namespace headless {

class ItemDescriptions final : public CTWUnknown<IItemDescriptions> {
 public:
  using CTWUnknown::CTWUnknown;

  WideString GetName(UIDRef item) const override;
  WideString GetDescriptiveName(UIDRef item) const override;
  std::optional<WideString> GetAltText(UIDRef item) const override;
};

}  // namespace headless
