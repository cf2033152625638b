#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "headless/files/file_system.h"
#include "host/error_utils.h"

// The questions that the file system answers before it changes anything.

namespace fs = std::filesystem;

namespace headless {
namespace {

/// Whether the folder of `entry` exists and can be written, and the name fits. When not, the
/// reason is noted: for the folder, or for a name too long.
bool CanMakeEntryIn(const LXFile& entry) {
  const LXFile folder = entry.Parent();
  struct stat status {};
  if (stat(folder.Native().c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    ErrorUtils::NoteSystemReason(folder,
                                 S_ISDIR(status.st_mode) || status.st_mode == 0 ? errno : ENOTDIR);
    return false;
  }
  if (access(folder.Native().c_str(), W_OK | X_OK) != 0) {
    ErrorUtils::NoteSystemReason(folder, errno);
    return false;
  }
  const long longestName = pathconf(folder.Native().c_str(), _PC_NAME_MAX);
  const std::size_t nameSize = ToUtf8(entry.Name()).size();
  if ((longestName > 0 && nameSize > static_cast<std::size_t>(longestName)) ||
      entry.Native().size() >= PATH_MAX) {
    ErrorUtils::NoteSystemReason(entry, ENAMETOOLONG);
    return false;
  }
  return true;
}

}  // namespace

bool FileSystem::MayRemove(const LXFile& path) const {
  // A second name of the run's own goes without loss while the file keeps another one.
  struct stat named {};
  if (held_.HoldsSecondName(path) && lstat(path.Native().c_str(), &named) == 0 &&
      S_ISREG(named.st_mode) && named.st_nlink > 1) {
    return true;
  }
  // An output of this run may go again, as one that a failed export takes back does.
  ProcessHolds holds;
  if (CheckReplacing(path, true, NameLinks::kName, {}, &holds) != kSuccess) return false;
  // What the run made under a unique name holds nothing of anyone else's.
  // A link, even one to a folder, goes as a name.
  if (IsScratch(path) || StatusAt(path, NameLinks::kName).kind != FileKind::kFolder) return true;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(path.Native(), error), end; !error && entry != end;
       entry.increment(error)) {
    const LXFile inside = LXFile::FromNative(entry->path().native());
    if (CheckReplacing(inside, true, NameLinks::kName, {}, &holds) != kSuccess) return false;
  }
  return true;
}

bool FileSystem::CanPutFile(const LXFile& target) {
  if (!target.IsLocatable()) return false;
  struct stat named {};
  if (lstat(target.Native().c_str(), &named) == 0) {
    // A link to nothing is replaced as a name; one to something else is refused as that.
    struct stat led {};
    const bool leads = S_ISLNK(named.st_mode) && stat(target.Native().c_str(), &led) == 0;
    const mode_t kind = S_ISLNK(named.st_mode) ? (leads ? led.st_mode : S_IFREG) : named.st_mode;
    if (const std::string_view problem = KindProblem(kind); !problem.empty()) {
      ErrorUtils::NoteReason(target, FromUtf8(problem));
      return false;
    }
    if (CheckReplacing(target, IsScratch(target), NameLinks::kFollow) != kSuccess) {
      return false;
    }
    // A file that its owner made read-only is not to be replaced behind their back.
    if (leads || !S_ISLNK(named.st_mode)) {
      if (access(target.Native().c_str(), W_OK) != 0 && errno != ENOENT) {
        ErrorUtils::NoteSystemReason(target, errno);
        return false;
      }
    }
  } else if (!IsScratch(target) && record_.CheckCreation(target) != kSuccess) {
    return false;
  }
  return CanMakeEntryIn(target);
}

}  // namespace headless
