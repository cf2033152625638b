/*
 * Works on the entries below one opened folder through its descriptor, not by full path names.
 * `Reach` walks from a copy of that descriptor to the folder that holds the entry, and most
 * methods then act on the entry's name there with `*at` calls; `CreateFolder` walks by itself,
 * since it also makes what is missing. `StatusOf` tells a missing entry from a failure, and each
 * caller decides what missing means to it. Creating and removing ask the owning `FileSystem`
 * before the disk is touched, and a rename is handed to it as a callback.
 */
#include "headless/files/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "headless/files/file_system.h"
#include "host/error_utils.h"

namespace headless {
namespace {

/// As for any new folder, the process's mask takes away from it.
constexpr mode_t kFolderMode = 0777;

}  // namespace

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
  // The walk replaces its descriptor at each level, so it starts from a copy and `folder_` stays
  // open for later calls.
  OwnedDescriptor folder = Duplicate(folder_);
  if (!folder.IsOpen()) {
    ErrorUtils::NoteSystemReason(path_, errno);
    return std::nullopt;
  }
  LXFile reached = path_;
  for (std::size_t index = 0; index + 1 < parts->size() && folder.IsOpen(); ++index) {
    const std::string& part = (*parts)[index];
    reached = reached / FromUtf8(part);
    OwnedDescriptor next(OpenFolderIn(folder.Get(), part));
    if (!next.IsOpen() && errno != ENOENT) {
      NoteNoFolder(folder.Get(), part, reached, errno);
      return std::nullopt;
    }
    // For a missing folder this moves in a closed descriptor, which ends the loop without a
    // failure. With path `a/b/c` and no `a`, the walk stops after `a`, and the caller gets a place
    // with no open folder but still the name `c` and the whole file path.
    folder = std::move(next);
  }
  return Place{std::move(folder), parts->back(), file};
}

int OutputFolder::StatusOf(const Place& place, struct stat& status) const {
  // An entry whose folder is missing is missing too, and like any ENOENT from here it is left to
  // the caller to note.
  if (!place.folder.IsOpen()) return ENOENT;
  if (fstatat(place.folder.Get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return 0;
  const int error = errno;
  if (error != ENOENT) ErrorUtils::NoteSystemReason(place.file, error);
  return error;
}

std::optional<EntryStatus> OutputFolder::Status(WideView path) {
  const auto place = Reach(path);
  if (!place) return std::nullopt;
  // Waited for before the look at the disk, so that the status is the one that the pending work
  // leaves behind.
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
  // A folder that may not be written into, where a file or folder is to take its place, is known
  // now, before anything in the folder has changed.
  const auto mayWrite = [&] {
    // A parent that does not exist yet has no permissions to ask about, so it passes.
    if (!place->folder.IsOpen() || faccessat(place->folder.Get(), ".", W_OK | X_OK, 0) == 0) {
      return true;
    }
    ErrorUtils::NoteSystemReason(place->file.Parent(), errno);
    return false;
  };
  if (const int error = StatusOf(*place, status)) return error == ENOENT && mayWrite();
  // A folder that is already there stays as it is, so write access to its parent matters only for
  // a file, which is to be replaced.
  if (kind == EntryKind::kFile && !mayWrite()) return false;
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
  if (!folder.IsOpen()) {
    ErrorUtils::NoteSystemReason(path_, errno);
    return false;
  }
  LXFile reached = path_;
  // With only `a` there, `a/b/c` opens `a`, then makes and opens `b`, then `c`. Folders made
  // before a level that fails are left in place.
  for (const std::string& part : *parts) {
    reached = reached / FromUtf8(part);
    OwnedDescriptor next(OpenFolderIn(folder.Get(), part));
    if (!next.IsOpen() && errno == ENOENT) {
      if (!files_.IsScratch(reached) && files_.record_.CheckCreation(reached) != kSuccess) {
        return false;
      }
      // EEXIST means that something took the name since the first open; the second open then finds
      // out whether it is a folder.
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
  // `O_NONBLOCK` keeps the open from waiting on a pipe that has no writer; the status taken below
  // then turns away whatever is not a regular file. A link in the last place fails with ELOOP.
  const OwnedDescriptor file(openat(place->folder.Get(), place->name.c_str(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) {
    if (errno == ELOOP) ErrorUtils::NoteReason(place->file, FromUtf8(KindProblem(S_IFLNK)));
    if (errno != ENOENT && errno != ELOOP) ErrorUtils::NoteSystemReason(place->file, errno);
    return std::nullopt;
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    NoteKind(place->file, status.st_mode, EntryKind::kFile);
    return std::nullopt;
  }
  // A file of exactly `limit` bytes is still read; a larger one gives nothing, and no reason is
  // noted.
  if (static_cast<std::uint64_t>(status.st_size) > limit) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t count = 0;
  while (count < bytes.size()) {
    const ssize_t read =
        pread(file.Get(), bytes.data() + count, bytes.size() - count, static_cast<off_t>(count));
    // Zero here means that the file became shorter than its status said, so the partial bytes are
    // dropped rather than returned.
    if (read <= 0) return std::nullopt;
    count += static_cast<std::size_t>(read);
  }
  if (files_.outsideLooks_ == 0 && !files_.IsScratch(place->file)) {
    // The identity comes from the open descriptor, so it is that of the file that was read, even
    // if the name has gone to another since.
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
    // `StatusOf` keeps quiet about a missing entry, but without a source there is nothing to
    // rename, so the reason is noted here.
    if (error == ENOENT) ErrorUtils::NoteSystemReason(source->file, ENOENT);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    NoteKind(source->file, status.st_mode, EntryKind::kFile);
    return false;
  }
  // A rename makes no folders: the target's parent has to exist by now, for instance through
  // `CreateFolder`.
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
    // EINVAL is also what a file system without support for the flag answers, so the move is tried
    // once more as a plain rename.
    return error == EINVAL && !replaces ? move(0) : error;
  });
}

bool OutputFolder::Remove(WideView path) {
  const auto place = Reach(path);
  if (!place) return false;
  struct stat status {};
  // What is already gone counts as removed; any other error has been noted by `StatusOf`.
  if (const int error = StatusOf(*place, status)) return error == ENOENT;
  if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    NoteKind(place->file, status.st_mode, EntryKind::kFile);
    return false;
  }
  if (!files_.MayRemove(place->file)) return false;
  const bool isFolder = S_ISDIR(status.st_mode);
  // Comes after `MayRemove`, so that a refused removal leaves pending work alone, and before the
  // unlink.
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
