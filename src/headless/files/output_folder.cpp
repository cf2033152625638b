#include "headless/files/output_folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "headless/files/file_system.h"
#include "host/error_utils.h"

namespace headless {
namespace {

/// As for any new folder, the process's mask takes away from it.
constexpr mode_t kFolderMode = 0777;
constexpr WideView kLinkReason = u"Is a symbolic link";

/// Set once the kernel (or a filter in front of it) has answered that it has no `openat2`.
std::atomic<bool> noOpenat2 = false;

/// The folder `name` in `folder`, opened only to reach what it holds; -1, with `errno`, when it
/// is missing (ENOENT), a link or no folder.
int OpenFolderIn(int folder, const std::string& name) {
#ifdef SYS_openat2
  if (!noOpenat2.load(std::memory_order_relaxed)) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long handle = syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how);
    if (handle >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(handle);
    noOpenat2 = true;
  }
#endif
  return openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

/// Notes what stands at `file` in the place of what was wanted there.
void NoteKind(const LXFile& file, mode_t mode, EntryKind wanted) {
  if (S_ISLNK(mode)) return ErrorUtils::NoteReason(file, kLinkReason);
  if (wanted == EntryKind::kFolder && !S_ISDIR(mode)) {
    return ErrorUtils::NoteSystemReason(file, ENOTDIR);
  }
  ErrorUtils::NoteReason(file, FromUtf8(KindProblem(mode)));
}

/// Notes why `name` in `folder` could not be opened as a folder.
void NoteNoFolder(int folder, const std::string& name, const LXFile& file, int reason) {
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return ErrorUtils::NoteSystemReason(file, errno);
  }
  if (S_ISDIR(status.st_mode)) return ErrorUtils::NoteSystemReason(file, reason);
  NoteKind(file, status.st_mode, EntryKind::kFolder);
}

std::optional<std::vector<std::string>> Components(WideView path) {
  const std::string text = ToUtf8(path);
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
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

}  // namespace

void OutputFolder::UseOpenat2(bool use) { noOpenat2 = !use; }

OwnedDescriptor& OwnedDescriptor::operator=(OwnedDescriptor other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

OwnedDescriptor::~OwnedDescriptor() {
  if (handle_ >= 0) close(handle_);
}

std::unique_ptr<IOutputFolder> FileSystem::OpenOutputFolder(const LXFile& folder) {
  if (!folder.IsLocatable()) return nullptr;
  // The folder itself is the one that the caller named, links and all.
  OwnedDescriptor handle(open(folder.Native().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!handle.IsOpen()) {
    ErrorUtils::NoteSystemReason(folder, errno);
    return nullptr;
  }
  return std::make_unique<OutputFolder>(*this, folder, std::move(handle));
}

std::optional<OutputFolder::Place> OutputFolder::Reach(WideView path) {
  const LXFile file = path_ / WideString(path);
  const auto parts = Components(path);
  if (!parts) {
    ErrorUtils::NoteSystemReason(file, EINVAL);
    return std::nullopt;
  }
  OwnedDescriptor folder = Duplicate(folder_);
  LXFile reached = path_;
  for (std::size_t index = 0; index + 1 < parts->size() && folder.IsOpen(); ++index) {
    const std::string& part = (*parts)[index];
    reached = reached / FromUtf8(part);
    OwnedDescriptor next(OpenFolderIn(folder.Get(), part));
    if (!next.IsOpen() && errno != ENOENT) {
      NoteNoFolder(folder.Get(), part, reached, errno);
      return std::nullopt;
    }
    folder = std::move(next);
  }
  return Place{std::move(folder), parts->back(), file};
}

int OutputFolder::StatusOf(const Place& place, struct stat& status) const {
  if (!place.folder.IsOpen()) return ENOENT;
  if (fstatat(place.folder.Get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return 0;
  const int error = errno;
  if (error != ENOENT) ErrorUtils::NoteSystemReason(place.file, error);
  return error;
}

std::optional<EntryStatus> OutputFolder::Status(WideView path) {
  const auto place = Reach(path);
  if (!place) return std::nullopt;
  if (const auto pending = files_.Pending().Find(place->file)) pending->Wait();
  struct stat status {};
  const int error = StatusOf(*place, status);
  if (error == 0) return StatusFrom(status);
  return error == ENOENT ? std::optional(EntryStatus{}) : std::nullopt;
}

bool OutputFolder::CanPut(WideView path, EntryKind kind) {
  const auto place = Reach(path);
  struct stat status {};
  if (!place) return false;
  if (const int error = StatusOf(*place, status)) return error == ENOENT;
  if (StatusFrom(status).kind != kind) {
    NoteKind(place->file, status.st_mode, kind);
    return false;
  }
  return kind == EntryKind::kFolder ||
         files_.record_.CheckReplacement(place->file, files_.IsScratch(place->file),
                                         NameLinks::kName) == kSuccess;
}

bool OutputFolder::CreateFolder(WideView path) {
  const auto parts = Components(path);
  if (!parts) {
    ErrorUtils::NoteSystemReason(path_ / WideString(path), EINVAL);
    return false;
  }
  OwnedDescriptor folder = Duplicate(folder_);
  LXFile reached = path_;
  for (const std::string& part : *parts) {
    reached = reached / FromUtf8(part);
    OwnedDescriptor next(OpenFolderIn(folder.Get(), part));
    if (!next.IsOpen() && errno == ENOENT) {
      if (!files_.IsScratch(reached) && files_.record_.CheckCreation(reached) != kSuccess) {
        return false;
      }
      if (mkdirat(folder.Get(), part.c_str(), kFolderMode) != 0 && errno != EEXIST) {
        ErrorUtils::NoteSystemReason(reached, errno);
        return false;
      }
      next = OwnedDescriptor(OpenFolderIn(folder.Get(), part));
    }
    if (!next.IsOpen()) {
      NoteNoFolder(folder.Get(), part, reached, errno);
      return false;
    }
    folder = std::move(next);
  }
  return true;
}

std::optional<std::string> OutputFolder::ReadFile(WideView path, std::size_t limit) {
  const auto place = Reach(path);
  if (!place || !place->folder.IsOpen()) return std::nullopt;
  const OwnedDescriptor file(openat(place->folder.Get(), place->name.c_str(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) {
    if (errno == ELOOP) ErrorUtils::NoteReason(place->file, kLinkReason);
    if (errno != ENOENT && errno != ELOOP) ErrorUtils::NoteSystemReason(place->file, errno);
    return std::nullopt;
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    NoteKind(place->file, status.st_mode, EntryKind::kFile);
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(status.st_size) > limit) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t count = 0;
  while (count < bytes.size()) {
    const ssize_t read =
        pread(file.Get(), bytes.data() + count, bytes.size() - count, static_cast<off_t>(count));
    if (read <= 0) return std::nullopt;
    count += static_cast<std::size_t>(read);
  }
  if (files_.outsideLooks_ == 0 && !files_.IsScratch(place->file)) {
    files_.record_.NoteRead(place->file, FileIdentity::Of(status));
  }
  return bytes;
}

bool OutputFolder::Rename(WideView from, WideView to) {
  const auto source = Reach(from);
  const auto target = Reach(to);
  if (!source || !target) return false;
  struct stat status {};
  if (const int error = StatusOf(*source, status)) {
    if (error == ENOENT) ErrorUtils::NoteSystemReason(source->file, ENOENT);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    NoteKind(source->file, status.st_mode, EntryKind::kFile);
    return false;
  }
  if (!target->folder.IsOpen()) {
    ErrorUtils::NoteSystemReason(target->file.Parent(), ENOENT);
    return false;
  }
  const int targetError = StatusOf(*target, status);
  const bool replaces = targetError == 0;
  if (!replaces && targetError != ENOENT) return false;
  if (replaces && !S_ISREG(status.st_mode)) {
    NoteKind(target->file, status.st_mode, EntryKind::kFile);
    return false;
  }
  return files_.RenameWith(source->file, target->file, [&] {
    const auto move = [&](unsigned flags) {
      return renameat2(source->folder.Get(), source->name.c_str(), target->folder.Get(),
                       target->name.c_str(), flags) == 0
                 ? 0
                 : errno;
    };
    // What was missing a moment ago is not replaced should it have come since.
    const int error = move(replaces ? 0 : RENAME_NOREPLACE);
    return error == EINVAL && !replaces ? move(0) : error;
  });
}

bool OutputFolder::Remove(WideView path) {
  const auto place = Reach(path);
  if (!place) return false;
  struct stat status {};
  if (const int error = StatusOf(*place, status)) return error == ENOENT;
  if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    NoteKind(place->file, status.st_mode, EntryKind::kFile);
    return false;
  }
  if (!files_.MayRemove(place->file)) return false;
  const bool isFolder = S_ISDIR(status.st_mode);
  if (!isFolder) files_.pending_.AbortBelow(place->file);
  if (unlinkat(place->folder.Get(), place->name.c_str(), isFolder ? AT_REMOVEDIR : 0) != 0) {
    // A folder that holds something is left, and that is no failure to tell of.
    if (!isFolder || (errno != ENOTEMPTY && errno != EEXIST)) {
      ErrorUtils::NoteSystemReason(place->file, errno);
    }
    return false;
  }
  files_.held_.Release(place->file);
  return true;
}

}  // namespace headless
