#include "headless/document/saved_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/temporary_files.h"

namespace headless {
namespace {

constexpr mode_t kEveryModeBit = 07777;

/// Puts the file's bytes on the disk; false, with the reason noted, when they may not be there.
bool Sync(const LXFile& file) {
  const int handle = open(file.Native().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const bool synced = handle >= 0 && fsync(handle) == 0;
  if (!synced) ErrorUtils::NoteSystemReason(file, errno);
  if (handle >= 0) close(handle);
  return synced;
}

/// Whether the draft now has the original's owner, group and mode. The owner goes first, since a
/// change of owner takes away the set-user and set-group bits.
bool TakeOwnerAndMode(const struct stat& original, const LXFile& draft) {
  struct stat made {};
  const char* path = draft.Native().c_str();
  if (stat(path, &made) != 0) return false;
  if ((made.st_uid != original.st_uid || made.st_gid != original.st_gid) &&
      chown(path, original.st_uid, original.st_gid) != 0) {
    return false;
  }
  return chmod(path, original.st_mode & kEveryModeBit) == 0 && stat(path, &made) == 0 &&
         made.st_uid == original.st_uid && made.st_gid == original.st_gid &&
         (made.st_mode & kEveryModeBit) == (original.st_mode & kEveryModeBit);
}

/// The draft, whole and on the disk, shows that the bytes can be written; only then is the file
/// itself changed, and should that fail, its earlier bytes are written back.
ErrorCode WriteInPlace(const LXFile& file, std::string_view bytes, const LXFile& draft,
                       std::size_t earlierSize) {
  if (!Sync(draft)) return kFailure;
  const std::optional<std::string> earlier = host::ReadFile(file, earlierSize);
  if (!earlier) return kFailure;
  if (host::WriteFile(file, bytes) && Sync(file)) return kSuccess;
  // The reason of the first failure is the one that is reported.
  if (host::WriteFile(file, *earlier)) static_cast<void>(Sync(file));
  return kFailure;
}

}  // namespace

ErrorCode SaveFile(const LXFile& file, std::string_view bytes) {
  struct stat original {};
  const bool exists = file.IsLocatable() && stat(file.Native().c_str(), &original) == 0;
  ReplacementFile replacement(file);
  if (!replacement || !host::WriteFile(replacement.Path(), bytes)) return kFailure;
  if (exists && (original.st_nlink > 1 || !TakeOwnerAndMode(original, replacement.Path()))) {
    return WriteInPlace(file, bytes, replacement.Path(),
                        static_cast<std::size_t>(original.st_size));
  }
  return replacement.Commit() ? kSuccess : kFailure;
}

}  // namespace headless
