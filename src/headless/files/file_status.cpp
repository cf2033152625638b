/*
 * Answers questions about names straight from the system, keeping no state between calls. A failed
 * status query is returned as an errno value inside the result, while opening or taking a folder
 * lock notes its reason with the host. The lock comes in two steps: opening yields an object that
 * holds a descriptor, and TryTake then asks for the lock.
 */
#include "headless/files/file_status.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "host/error_utils.h"

namespace headless {
namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kFile;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  return FileKind::kOther;
}

// Rounds down to whole microseconds, also before 1970: 500 ns before the epoch becomes -1
// microsecond, not 0.
LXTime ModifiedAt(const struct stat& status) {
  const auto since = std::chrono::seconds(status.st_mtim.tv_sec) +
                     std::chrono::nanoseconds(status.st_mtim.tv_nsec);
  return LXTime(LXTime::Point(std::chrono::floor<std::chrono::microseconds>(since)));
}

/// The lock is `flock`'s, on a descriptor of the folder itself.
class FolderLock final : public IFolderLock {
 public:
  // Takes over the descriptor. Closing it in the destructor also gives up the lock, so there is no
  // separate unlock.
  FolderLock(LXFile folder, int handle) : folder_(std::move(folder)), handle_(handle) {}
  ~FolderLock() override { close(handle_); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Attempt TryTake() override {
    if (flock(handle_, LOCK_EX | LOCK_NB) == 0) return Attempt::kTaken;
    // An interrupted call counts as busy too, so no reason is noted and the caller can try again.
    if (errno == EWOULDBLOCK || errno == EINTR) return Attempt::kBusy;
    ErrorUtils::NoteSystemReason(folder_, errno);
    return Attempt::kFailed;
  }

 private:
  LXFile folder_;
  int handle_;
};

}  // namespace

FileStatus StatusAt(const LXFile& file, NameLinks links) {
  if (!file.IsLocatable()) return {.error = ENOENT};
  struct stat status {};
  const char* path = file.Native().c_str();
  if ((links == NameLinks::kFollow ? stat(path, &status) : lstat(path, &status)) != 0) {
    return {.error = errno};
  }
  // A link is seen here only with lstat; its own size is then reported as 0, like that of anything
  // but a regular file.
  const FileKind kind = S_ISLNK(status.st_mode) ? FileKind::kOther : KindOf(status.st_mode);
  return {.kind = kind,
          .size = kind == FileKind::kFile ? static_cast<std::uint64_t>(status.st_size) : 0,
          .modified = ModifiedAt(status),
          .device = status.st_dev,
          .inode = status.st_ino,
          .ownerMayWrite = (status.st_mode & S_IWUSR) != 0,
          .isSymbolicLink = S_ISLNK(status.st_mode)};
}

// The end of the path need not exist: if /a/link leads to /b, /a/link/new becomes /b/new. On an
// error the path is only normalized.
LXFile CanonicalPathOf(const LXFile& file) {
  if (!file.IsLocatable()) return file.Normalized();
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(file.Native(), error);
  return error ? file.Normalized() : LXFile::FromNative(canonical.native());
}

int FolderWriteErrorAt(const LXFile& folder) {
  const FileStatus status = StatusAt(folder, NameLinks::kFollow);
  if (!status.Exists()) return status.error;
  if (status.kind != FileKind::kFolder) return ENOTDIR;
  // Making an entry in a folder takes search permission as well as write permission.
  return access(folder.Native().c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::unique_ptr<IFolderLock> OpenFolderLockAt(const LXFile& folder) {
  if (!folder.IsLocatable()) {
    ErrorUtils::NoteSystemReason(folder, ENOENT);
    return nullptr;
  }
  // Never blocks: a FIFO or device under the folder's name is refused by O_DIRECTORY.
  const int handle = open(folder.Native().c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) {
    ErrorUtils::NoteSystemReason(folder, errno);
    return nullptr;
  }
  return std::make_unique<FolderLock>(folder, handle);
}

}  // namespace headless
