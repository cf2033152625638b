/*
 * Keeps finished layouts in a list ordered by use and finds them by comparing all of their inputs.
 * Get brings the entry to the front, whether found or new, and answers from there. Layouts are
 * shared, so one that is dropped lives on while a caller holds it.
 */
#include "headless/text/layout_cache.h"

#include <algorithm>

#include "headless/text/column_flow.h"

namespace headless {

std::shared_ptr<const TextLayout> LayoutCache::Get(const Text& text, const TWRect& bounds,
                                                   const std::vector<TWRect>& anchorBoxes) {
  const auto found = Find(text, bounds, anchorBoxes);
  if (found != entries_.end()) {
    // Relinks the entry without copying its text or layout.
    entries_.splice(entries_.begin(), entries_, found);
  } else {
    Add(text, bounds, anchorBoxes);
  }
  return entries_.front().layout;
}

bool LayoutCache::Prepare(const Text& text, const TWRect& bounds,
                          const std::vector<TWRect>& anchorBoxes) {
  // A hit is not moved forward, so it can still be the next to be dropped.
  if (Find(text, bounds, anchorBoxes) != entries_.end()) return false;
  Add(text, bounds, anchorBoxes);
  return true;
}

std::list<LayoutCache::Entry>::iterator LayoutCache::Find(const Text& text, const TWRect& bounds,
                                                          const std::vector<TWRect>& anchorBoxes) {
  return std::ranges::find_if(entries_, [&](const Entry& entry) {
    return entry.bounds == bounds && entry.anchorBoxes == anchorBoxes && entry.text == text;
  });
}

void LayoutCache::Add(const Text& text, const TWRect& bounds,
                      const std::vector<TWRect>& anchorBoxes) {
  entries_.push_front({text, bounds, anchorBoxes,
                       std::make_shared<TextLayout>(FlowText(text, bounds, anchorBoxes))});
  // One entry is added at a time, so dropping the one at the back restores the limit.
  if (entries_.size() > kMaxEntries) entries_.pop_back();
}

}  // namespace headless
