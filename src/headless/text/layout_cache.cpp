#include "headless/text/layout_cache.h"

#include <algorithm>

#include "headless/text/column_flow.h"

namespace headless {
namespace {

/// Enough for the text frames of a busy page.
constexpr std::size_t kMaxEntries = 64;

}  // namespace

std::shared_ptr<const TextLayout> LayoutCache::Get(const Text& text, const TWRect& bounds,
                                                   const std::vector<TWRect>& anchorBoxes) {
  const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) {
    return entry.bounds == bounds && entry.anchorBoxes == anchorBoxes && entry.text == text;
  });
  if (found != entries_.end()) {
    entries_.splice(entries_.begin(), entries_, found);
  } else {
    entries_.push_front({text, bounds, anchorBoxes,
                         std::make_shared<TextLayout>(FlowText(text, bounds, anchorBoxes))});
    if (entries_.size() > kMaxEntries) entries_.pop_back();
  }
  return entries_.front().layout;
}

}  // namespace headless
