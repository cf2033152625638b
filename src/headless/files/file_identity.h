#pragma once

#include <sys/stat.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/file_system.h"

namespace headless {

using ::NameLinks;

/// Which file a name leads to, as the file system tells: the same for every link and spelling.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  static FileIdentity Of(const struct stat& status) { return {status.st_dev, status.st_ino}; }
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

/// What the name leads to. Nothing when it leads to nothing.
std::optional<FileIdentity> IdentityAt(const LXFile& file, NameLinks links);

/// Why something of this kind is not opened as a file ("Is a FIFO"); empty for a regular file.
std::string_view KindProblem(mode_t mode);

}  // namespace headless
