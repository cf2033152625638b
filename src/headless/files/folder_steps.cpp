/*
 * Opens folders one name at a time beneath a descriptor, refusing links, and puts into words why a
 * step failed. A relative path is first split by Components; a name can then be given to
 * OpenFolderIn, and a failure to NoteNoFolder, which looks again at what stands there and passes a
 * wrong kind on to NoteKind. The one shared state is the flag that switches openat2 off for the
 * whole process.
 */
#include "headless/files/folder_steps.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "headless/files/file_identity.h"
#include "host/error_utils.h"

namespace headless {
namespace {

/// Set once the kernel (or a filter in front of it) has answered that it has no `openat2`.
std::atomic<bool> noOpenat2 = false;

}  // namespace

int OpenFolderIn(int folder, const std::string& name) {
#ifdef SYS_openat2
  // Relaxed order is enough, as the flag guards no other data: a thread that misses the change
  // only makes one more vain attempt.
  if (!noOpenat2.load(std::memory_order_relaxed)) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long handle = syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how);
    // Other errors, such as ENOENT, are the answer itself and go back as -1 with errno untouched.
    if (handle >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(handle);
    noOpenat2 = true;
  }
#endif
  // O_NOFOLLOW guards the last component only, so this way relies on `name` being a single one.
  return openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void NoteKind(const LXFile& file, mode_t mode, EntryKind wanted) {
  if (S_ISLNK(mode)) return ErrorUtils::NoteReason(file, FromUtf8(KindProblem(mode)));
  if (wanted == EntryKind::kFolder && !S_ISDIR(mode)) {
    return ErrorUtils::NoteSystemReason(file, ENOTDIR);
  }
  ErrorUtils::NoteReason(file, FromUtf8(KindProblem(mode)));
}

void NoteNoFolder(int folder, const std::string& name, const LXFile& file, int reason) {
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return ErrorUtils::NoteSystemReason(file, errno);
  }
  // A folder does stand there, so its kind explains nothing and the first reason holds.
  if (S_ISDIR(status.st_mode)) return ErrorUtils::NoteSystemReason(file, reason);
  NoteKind(file, status.st_mode, EntryKind::kFolder);
}

std::optional<std::vector<std::string>> Components(WideView path) {
  const std::string text = ToUtf8(path);
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    // Without another slash `end` is the text's size, which marks the last part. "a/b" gives "a"
    // and "b"; "/a" and "a/" both yield an empty part and are refused.
    const std::size_t end = std::min(text.find('/', start), text.size());
    std::string part = text.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    parts.push_back(std::move(part));
    if (end == text.size()) return parts;
    start = end + 1;
  }
}

EntryStatus StatusFrom(const struct stat& status) {
  constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
  EntryKind kind = EntryKind::kOther;
  if (S_ISREG(status.st_mode)) kind = EntryKind::kFile;
  if (S_ISDIR(status.st_mode)) kind = EntryKind::kFolder;
  if (S_ISLNK(status.st_mode)) kind = EntryKind::kLink;
  return {kind, status.st_dev, status.st_ino, static_cast<std::uint64_t>(status.st_size),
          status.st_mtim.tv_sec * kNanosecondsPerSecond + status.st_mtim.tv_nsec};
}

OwnedDescriptor Duplicate(const OwnedDescriptor& handle) {
  return OwnedDescriptor(fcntl(handle.Get(), F_DUPFD_CLOEXEC, 0));
}

void UseOpenat2(bool use) { noOpenat2 = !use; }

// `other` leaves with the old descriptor and closes it, which also makes self-assignment by move
// harmless.
OwnedDescriptor& OwnedDescriptor::operator=(OwnedDescriptor other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

OwnedDescriptor::~OwnedDescriptor() {
  if (handle_ >= 0) close(handle_);
}

}  // namespace headless
