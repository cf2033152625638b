/*
 * Makes files, folders and second names under a lock, and writes their identity and path to an
 * append-only journal that tells another run whose they are. The journal lies in a folder of the
 * run's own, made by Open on first need and held with flock until CloseHeld. Where the system
 * allows it, the line is written before the entry takes its name, and a struck line takes it back
 * when the naming fails. Public steps take the mutex; Open, Write, Note and CloseHeld rely on
 * their caller for it.
 */
#include "headless/files/journal.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "headless/files/journal_format.h"
#include "host/error_utils.h"

namespace headless {
namespace {

constexpr int kFolderAttempts = 100;

std::optional<EntryIdentity> IdentityOf(const struct statx& status, OwnKind kind) {
  const bool isFolder = S_ISDIR(status.stx_mode);
  // A second name is a hard link, so kLink asks for a regular file just as kFile does.
  if (kind == OwnKind::kFolder ? !isFolder : !S_ISREG(status.stx_mode)) return std::nullopt;
  constexpr std::int64_t kNanoseconds = 1'000'000'000;
  // Birth time helps to tell an entry from a later one with the same inode number; 0 stands for a
  // file system that does not report it.
  const std::int64_t born = (status.stx_mask & STATX_BTIME) == 0
                                ? 0
                                : status.stx_btime.tv_sec * kNanoseconds + status.stx_btime.tv_nsec;
  return EntryIdentity{kind, makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino,
                       born};
}

std::optional<EntryIdentity> IdentityAt(int handle, const char* path, int flags, OwnKind kind) {
  struct statx status {};
  if (statx(handle, path, flags, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0) {
    return std::nullopt;
  }
  return IdentityOf(status, kind);
}

std::string Parent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "/a/b" gives "/a", while "/a" gives "/" and not an empty string.
  return slash == 0 ? "/" : path.substr(0, slash);
}

/// Whether `open` failed because the file system makes no file without a name.
bool HasNoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

std::optional<EntryIdentity> EntryAt(const std::string& path, OwnKind kind) {
  return IdentityAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, kind);
}

bool Journal::Open() {
  if (journalHandle_ >= 0) return true;
  std::random_device random;
  for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
    const std::string folder =
        fmt::format("{}/{}{:08x}", temporary_.Native(), kRunFolderPrefix, random());
    if (mkdir(folder.c_str(), kOwnerOnly) != 0) {
      // The name is taken, so another random one is tried, up to kFolderAttempts times.
      if (errno == EEXIST) continue;
      ErrorUtils::NoteSystemReason(temporary_, errno);
      return false;
    }
    // Another run that sweeps may be looking in for a moment: this folder is left for another.
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0 || flock(handle, LOCK_EX | LOCK_NB) != 0) {
      if (handle >= 0) close(handle);
      rmdir(folder.c_str());
      continue;
    }
    const int journal =
        openat(handle, kJournalName,
               O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, kOwnerReadWrite);
    struct stat folderStatus {};
    struct stat journalStatus {};
    if (journal >= 0 && fstat(handle, &folderStatus) == 0 && fstat(journal, &journalStatus) == 0) {
      // The members are set before the header is written, because Write uses the handle and the
      // folder's name, and CloseHeld needs them to clear up after a failure.
      folder_ = folder;
      folderHandle_ = handle;
      journalHandle_ = journal;
      if (Write(HeaderLine(folderStatus, journalStatus))) return true;
      CloseHeld(true);
      return false;
    }
    // The reason is noted first, as the calls that clear up may overwrite errno.
    ErrorUtils::NoteSystemReason(LXFile::FromNative(folder), errno);
    if (journal >= 0) close(journal);
    unlinkat(handle, kJournalName, 0);
    rmdir(folder.c_str());
    close(handle);
    return false;
  }
  ErrorUtils::NoteSystemReason(temporary_, EEXIST);
  return false;
}

void Journal::Close(bool finished) {
  const std::lock_guard lock(mutex_);
  CloseHeld(finished);
}

// Apart from Close because Open calls it with the mutex already held. An unfinished journal stays
// on the disk, where a later run can sweep by it once the lock is gone.
void Journal::CloseHeld(bool finished) {
  if (journalHandle_ < 0) return;
  if (finished) {
    // The journal goes before its folder, since rmdir takes only an empty one.
    unlinkat(folderHandle_, kJournalName, 0);
    rmdir(folder_.c_str());
  }
  close(std::exchange(journalHandle_, -1));
  folder_.clear();
  // The lock goes last, so that no one else sweeps a journal that is still being taken away.
  close(std::exchange(folderHandle_, -1));
}

bool Journal::Write(std::string line) {
  // One call with O_APPEND puts the line at the end. A short write leaves errno unset, so it is
  // reported as a full disk.
  const ssize_t written = write(journalHandle_, line.data(), line.size());
  if (written == static_cast<ssize_t>(line.size())) return true;
  ErrorUtils::NoteSystemReason(LXFile::FromNative(folder_ + "/" + kJournalName),
                               written < 0 ? errno : ENOSPC);
  return false;
}

bool Journal::Note(EntryIdentity identity, const std::string& path) {
  return Write(JournalLine(identity, path));
}

bool Journal::BeginCommit(const std::string& record) {
  const std::lock_guard lock(mutex_);
  return Open() && Write(record);
}

void Journal::EndCommit() {
  const std::lock_guard lock(mutex_);
  if (journalHandle_ >= 0) Write(CommitEndLine());
}

Journal::Made Journal::MakeFile(const std::string& path) {
  const std::lock_guard lock(mutex_);
  if (!Open()) return {{}, kJournalFailed};
  // The nameless file is made in the target's own folder, because linkat cannot cross volumes. It
  // has an identity to journal before it has a name, and it vanishes by itself if the run ends in
  // between.
  const int unnamed =
      open(Parent(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kReadWriteForAll);
  if (unnamed >= 0) {
    const auto identity = IdentityAt(unnamed, "", AT_EMPTY_PATH, OwnKind::kFile);
    if (!identity || !Note(*identity, path)) {
      close(unnamed);
      return {{}, identity ? kJournalFailed : EIO};
    }
    const std::string handlePath = fmt::format("/proc/self/fd/{}", unnamed);
    // The path in /proc is a link to the open file, hence AT_SYMLINK_FOLLOW. linkat fails with
    // EEXIST when something has the name, so nothing is overwritten.
    const bool named =
        linkat(AT_FDCWD, handlePath.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    // Saved before close and Write can change it.
    const int error = errno;
    close(unnamed);
    if (named) return {identity};
    Write(StruckLine(path));
    return {{}, error};
  }
  // Only a missing ability leads on to the plain way; a full disk or a forbidden folder is final.
  if (!HasNoUnnamedFiles(errno)) return {{}, errno};
  // Here the file has its name before its line. O_EXCL makes sure that it is new, which is what
  // allows the unlink below.
  const int handle =
      open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kReadWriteForAll);
  if (handle < 0) return {{}, errno};
  const auto identity = IdentityAt(handle, "", AT_EMPTY_PATH, OwnKind::kFile);
  close(handle);
  if (identity && Note(*identity, path)) return {identity};
  // Made a moment ago and empty, it is the run's own without a line to say so.
  unlink(path.c_str());
  return {{}, identity ? kJournalFailed : EIO};
}

Journal::Made Journal::MakeFolder(const std::string& path, mode_t mode) {
  const std::lock_guard lock(mutex_);
  if (!Open()) return {{}, kJournalFailed};
  // Made in the run's own folder and journaled there, it is moved to its place, which it takes only
  // when nothing has it, after the line that names it there.
  const std::string staged = fmt::format("{}/{}{}", folder_, kStagedPrefix, ++staged_);
  if (mkdir(staged.c_str(), mode) == 0) {
    const auto identity = EntryAt(staged, OwnKind::kFolder);
    // Both places are journaled before the move, so the folder is listed wherever the run may end.
    if (!identity || !Note(*identity, staged) || !Note(*identity, path)) {
      rmdir(staged.c_str());
      return {{}, identity ? kJournalFailed : EIO};
    }
    if (renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
      return {identity};
    }
    const int error = errno;
    rmdir(staged.c_str());
    Write(StruckLine(path));
    // On another volume the folder is made in its place, and journaled afterwards.
    if (error != EXDEV && error != EINVAL) return {{}, error};
  }
  // Also reached when the staged folder could not be made. mkdir fails on a name that is taken, so
  // the rmdir below can only meet the folder made here.
  if (mkdir(path.c_str(), mode) != 0) return {{}, errno};
  const auto identity = EntryAt(path, OwnKind::kFolder);
  if (identity && Note(*identity, path)) return {identity};
  rmdir(path.c_str());
  return {{}, identity ? kJournalFailed : EIO};
}

Journal::Made Journal::MakeLink(const std::string& file, const std::string& path) {
  const std::lock_guard lock(mutex_);
  if (!Open()) return {{}, kJournalFailed};
  // The link will share the file's inode, so its identity is known before it exists. A folder or
  // symbolic link at `file` gives none and ends in EINVAL.
  const auto identity = EntryAt(file, OwnKind::kLink);
  if (!identity) return {{}, EINVAL};
  if (!Note(*identity, path)) return {{}, kJournalFailed};
  if (link(file.c_str(), path.c_str()) == 0) return {identity};
  const int error = errno;
  // link has failed, perhaps because something else has the name, so the line must not go on
  // claiming it.
  Write(StruckLine(path));
  return {{}, error};
}

}  // namespace headless
