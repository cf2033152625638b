#include "headless/files/held_entries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "host/file_system.h"

namespace headless {
namespace {

constexpr std::size_t kUniqueDigits = 8;

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

/// A descriptor that locks nothing yet, and closes with its owner.
class Descriptor : Pinned {
 public:
  explicit Descriptor(const std::string& path)
      : handle_(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)) {}
  ~Descriptor() {
    if (handle_ >= 0) close(handle_);
  }

  /// True when this process now holds the only lock on it.
  bool Lock() const { return handle_ >= 0 && flock(handle_, LOCK_EX | LOCK_NB) == 0; }
  /// Whether `path` still names what was opened, and not some later entry of that name.
  bool IsAt(const std::string& path) const {
    struct stat opened {};
    struct stat named {};
    return fstat(handle_, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
  }
  int Release() { return std::exchange(handle_, -1); }

 private:
  int handle_;
};

/// Removes the entry when nothing holds it, so that the run that made it has ended.
void RemoveIfAbandoned(const std::string& entry) {
  const Descriptor descriptor(entry);
  // Holding the lock keeps the entry's maker, should it still be starting, from taking it up.
  if (descriptor.Lock() && descriptor.IsAt(entry)) {
    std::error_code ignored;
    std::filesystem::remove_all(entry, ignored);
  }
}

bool IsHeldBelow(const std::string& held, const std::string& path) {
  return held == path || (held.starts_with(path) && held[path.size()] == '/');
}

}  // namespace

HeldEntries::~HeldEntries() {
  for (const auto& [path, handle] : locks_) close(handle);
}

bool HeldEntries::Hold(const LXFile& path) {
  Descriptor descriptor(path.Native());
  if (!descriptor.Lock() || !descriptor.IsAt(path.Native())) return false;
  locks_[path.Native()] = descriptor.Release();
  return true;
}

void HeldEntries::Release(const LXFile& path) {
  std::erase_if(locks_, [&](const auto& held) {
    if (!IsHeldBelow(held.first, path.Native())) return false;
    close(held.second);
    return true;
  });
}

void HeldEntries::RemoveAbandonedOnce(const LXFile& folder, WideView prefix) {
  if (swept_.emplace(folder.Native(), WideString(prefix)).second) RemoveAbandoned(folder, prefix);
}

void HeldEntries::RemoveAbandoned(const LXFile& folder, WideView prefix) {
  for (const LXFile& entry : host::Files().List(folder).value_or(std::vector<LXFile>())) {
    const WideString name = entry.Name();
    const bool isFolder = entry.IsFolder() && !std::filesystem::is_symlink(entry.Native());
    if (isFolder ? IsUniqueFolderName(name, prefix) : IsUniqueFileName(name, prefix)) {
      RemoveIfAbandoned(entry.Native());
    }
  }
}

bool IsUniqueFolderName(WideView name, WideView prefix) {
  return name.size() == prefix.size() + kUniqueDigits && IsUniqueFileName(name, prefix);
}

bool IsUniqueFileName(WideView name, WideView prefix) {
  if (!name.starts_with(prefix)) return false;
  const WideView rest = name.substr(prefix.size());
  return rest.size() >= kUniqueDigits &&
         std::ranges::all_of(rest.substr(0, kUniqueDigits), IsHexDigit);
}

}  // namespace headless
