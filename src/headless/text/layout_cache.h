#pragma once

#include <list>

#include "headless/document/content.h"
#include "headless/text/text_layout.h"

namespace headless {

/// Keeps the latest layouts by all that they depend on, so that none can be out of date.
class LayoutCache final : public CTWUnknown<ITWUnknown> {
 public:
  static constexpr InterfaceID kIID{0x40211};

  using CTWUnknown::CTWUnknown;

  /// As `FlowText`.
  std::shared_ptr<const TextLayout> Get(const Text& text, const TWRect& bounds,
                                        const std::vector<TWRect>& anchorBoxes);

 private:
  struct Entry {
    Text text;
    TWRect bounds;
    std::vector<TWRect> anchorBoxes;
    std::shared_ptr<const TextLayout> layout;
  };

  /// The one that was used last comes first.
  std::list<Entry> entries_;
};

}  // namespace headless
