/*
 * Copies linked files into a given folder and points their links at the copies.
 */
#pragma once

#include "host/link_utils.h"

namespace headless {

class LinkUtils final : public CTWUnknown<ILinkUtils> {
 public:
  using CTWUnknown::CTWUnknown;

  bool CanCopy(const LinkRef& link) const override;
  ErrorCode CopyAndRelink(const std::vector<LinkRef>& links, const LXFile& folder) override;
};

}  // namespace headless
