#pragma once

#include <list>

#include "headless/document/content.h"
#include "headless/text/text_layout.h"

namespace headless {

/// Keeps the latest layouts by all that they depend on, so that none can be out of date.
class LayoutCache final : public CTWUnknown<ITWUnknown> {
 public:
  static constexpr InterfaceID kIID{0x40211};
  /// Enough for the text frames of a busy page.
  static constexpr std::size_t kMaxEntries = 64;

  using CTWUnknown::CTWUnknown;

  /// As `FlowText`.
  std::shared_ptr<const TextLayout> Get(const Text& text, const TWRect& bounds,
                                        const std::vector<TWRect>& anchorBoxes);
  /// Has a later `Get` of the same find its layout kept; whether it had to be laid out now.
  bool Prepare(const Text& text, const TWRect& bounds, const std::vector<TWRect>& anchorBoxes);

 private:
  struct Entry {
    Text text;
    TWRect bounds;
    std::vector<TWRect> anchorBoxes;
    std::shared_ptr<const TextLayout> layout;
  };

  std::list<Entry>::iterator Find(const Text& text, const TWRect& bounds,
                                  const std::vector<TWRect>& anchorBoxes);
  void Add(const Text& text, const TWRect& bounds, const std::vector<TWRect>& anchorBoxes);

  /// The one that was used last comes first.
  std::list<Entry> entries_;
};

}  // namespace headless
