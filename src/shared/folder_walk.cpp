#include "shared/folder_walk.h"

#include "host/file_system.h"

namespace brod {
namespace {

bool AppendEntries(const LXFile& start, const LXFile& folder, std::vector<LXFile>& found) {
  const auto entries = host::Files().List(folder);
  if (!entries) return false;
  for (const LXFile& entry : *entries) {
    if (entry.IsSymbolicLink() && (entry.IsFolder() || !entry.IsWithin(start))) continue;
    found.push_back(entry);
    if (entry.IsFolder() && !AppendEntries(start, entry, found)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<LXFile>> ListWithinFolder(const LXFile& folder) {
  std::vector<LXFile> found;
  if (!AppendEntries(folder, folder, found)) return std::nullopt;
  return found;
}

}  // namespace brod
