/*
 * Matches paths by whole components, upwards to find a holder and downwards to release.
 */
#include "headless/files/held_entries.h"

#include <algorithm>

namespace headless {
namespace {

bool IsHeldBelow(const std::string& held, const std::string& path) {
  // The slash keeps "/w/ab" from counting as below "/w/a"; equal lengths never reach the index.
  return held == path || (held.starts_with(path) && held[path.size()] == '/');
}

}  // namespace

bool HeldEntries::Holds(const LXFile& path) const {
  return std::ranges::any_of(held_, [&](const auto& held) {
    // Arguments swap roles here: the held entry is the outer path.
    return held.second != OwnKind::kLink && IsHeldBelow(path.Native(), held.first);
  });
}

void HeldEntries::Release(const LXFile& path) {
  std::erase_if(held_, [&](const auto& held) { return IsHeldBelow(held.first, path.Native()); });
}

}  // namespace headless
