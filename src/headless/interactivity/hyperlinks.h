/*
 * Answers which link an item carries and which links in its text touch a given range.
 */
#pragma once

#include "host/hyperlinks.h"

namespace headless {

class Hyperlinks final : public CTWUnknown<IHyperlinks> {
 public:
  using CTWUnknown::CTWUnknown;

  std::optional<::Hyperlink> GetItemHyperlink(UIDRef item) const override;
  std::vector<TextHyperlink> GetTextHyperlinks(UIDRef item, TextRange range) const override;
};

}  // namespace headless
