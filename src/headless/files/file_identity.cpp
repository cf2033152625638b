/*
 * Identifies files by what the file system reports for a name, and words the reason for refusing
 * anything but a regular file.
 */
#include "headless/files/file_identity.h"

namespace headless {

std::optional<FileIdentity> IdentityAt(const LXFile& file, NameLinks links) {
  struct stat status {};
  if (!file.IsLocatable()) return std::nullopt;
  const char* path = file.Native().c_str();
  const int result = links == NameLinks::kFollow ? stat(path, &status) : lstat(path, &status);
  if (result != 0) return std::nullopt;
  return FileIdentity::Of(status);
}

std::string_view KindProblem(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "Is a directory";
  // Matches only a mode that lstat gave, since stat reports what the link leads to.
  if (S_ISLNK(mode)) return "Is a symbolic link";
  if (S_ISFIFO(mode)) return "Is a FIFO";
  if (S_ISSOCK(mode)) return "Is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device";
  return "Not a regular file";
}

}  // namespace headless
