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

bool IsKind(mode_t mode, UniqueKind kind) {
  return kind == UniqueKind::kFolder ? S_ISDIR(mode) : S_ISREG(mode);
}

/// Whether the entry is as this program makes it: a folder for the owner alone, and the
/// process's own. A user's folder that happens to have such a name is seldom both.
bool IsAsMade(const struct stat& status, UniqueKind kind) {
  constexpr mode_t kPermissions = 07777;
  constexpr mode_t kOwnerOnly = 0700;
  if (!IsKind(status.st_mode, kind) || status.st_uid != geteuid()) return false;
  return kind == UniqueKind::kFile || (status.st_mode & kPermissions) == kOwnerOnly;
}

/// A descriptor that locks nothing yet, and closes with its owner. Opening never waits, and never
/// takes a link or another kind of entry than `kind`.
class Descriptor : Pinned {
 public:
  Descriptor(const std::string& path, UniqueKind kind)
      : handle_(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                       (kind == UniqueKind::kFolder ? O_DIRECTORY : 0))) {
    struct stat opened {};
    if (handle_ >= 0 && (fstat(handle_, &opened) != 0 || !IsKind(opened.st_mode, kind))) {
      close(std::exchange(handle_, -1));
    }
  }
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
void RemoveIfAbandoned(const std::string& entry, UniqueKind kind) {
  const Descriptor descriptor(entry, kind);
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
  Descriptor descriptor(path.Native(), path.IsFolder() ? UniqueKind::kFolder : UniqueKind::kFile);
  if (!descriptor.Lock() || !descriptor.IsAt(path.Native())) return false;
  locks_[path.Native()] = descriptor.Release();
  return true;
}

bool HeldEntries::Holds(const LXFile& path) const {
  return std::ranges::any_of(
      locks_, [&](const auto& held) { return IsHeldBelow(path.Native(), held.first); });
}

bool HeldEntries::HoldsDescriptor(int handle) const {
  return std::ranges::any_of(locks_, [&](const auto& held) { return held.second == handle; });
}

void HeldEntries::Release(const LXFile& path) {
  std::erase_if(locks_, [&](const auto& held) {
    if (!IsHeldBelow(held.first, path.Native())) return false;
    close(held.second);
    return true;
  });
}

void HeldEntries::RemoveAbandonedOnce(const LXFile& folder, const UniqueName& shape) {
  const auto key = std::make_tuple(folder.Native(), WideString(shape.prefix),
                                   WideString(shape.suffix), shape.kind);
  if (swept_.insert(key).second) RemoveAbandoned(folder, shape);
}

void HeldEntries::RemoveAbandoned(const LXFile& folder, const UniqueName& shape) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder.Native(), error), end;
       !error && entry != end; entry.increment(error)) {
    struct stat status {};
    const std::string& path = entry->path().native();
    // Only the name's shape and the kind are asked before anything is opened.
    if (HasUniqueShape(LXFile::FromNative(path).Name(), shape) &&
        lstat(path.c_str(), &status) == 0 && IsAsMade(status, shape.kind)) {
      RemoveIfAbandoned(path, shape.kind);
    }
  }
}

bool HasUniqueShape(WideView name, const UniqueName& shape) {
  const std::size_t size = shape.prefix.size() + kUniqueDigits + shape.suffix.size();
  if (name.size() != size || !name.starts_with(shape.prefix) || !name.ends_with(shape.suffix)) {
    return false;
  }
  return std::ranges::all_of(name.substr(shape.prefix.size(), kUniqueDigits), IsHexDigit);
}

}  // namespace headless
