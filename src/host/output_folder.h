#pragma once

// A folder that a writer fills, reached once and never through a link.

#include <cstdint>
#include <optional>
#include <string>

#include "host/lx_file.h"

/// What a name stands for itself; a symbolic link is never asked what it leads to.
enum class EntryKind { kMissing, kFile, kFolder, kLink, kOther };

/// What stands at a name, and for a file what tells it from any other: a file that someone else
/// put there, or wrote into since, differs in one of these.
struct EntryStatus {
  EntryKind kind = EntryKind::kMissing;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;
  friend bool operator==(const EntryStatus&, const EntryStatus&) = default;
};

/// An output folder, opened once, under which everything is reached from that folder, one
/// component at a time. A path here is relative to it and made of plain components ("a/b.png": no
/// "." or "..", nothing absolute). No symbolic link is followed, on the way or at the name: a link,
/// or anything but a folder, on the way, and at the name anything of another kind than the
/// operation takes (a link, a FIFO, a socket, a device), is refused with the reason noted for its
/// full path ("Is a symbolic link", "Is a FIFO", "Not a directory"), and nothing is changed. The
/// checks of `IFileSystem` hold as well: no input is replaced or removed.
class IOutputFolder {
 public:
  virtual ~IOutputFolder() = default;

  /// The folder as it was named when it was opened.
  virtual const LXFile& Path() const = 0;
  LXFile operator/(WideView path) const { return Path() / WideString(path); }

  /// What stands at `path`; missing too when a folder on the way is. Nothing, with the reason
  /// noted, when something other than a folder is on the way or the system cannot tell. A file
  /// that the run is still writing is waited for.
  virtual std::optional<EntryStatus> Status(WideView path) = 0;
  /// Whether something of `kind` (a file or a folder) could take the place of what is at `path`:
  /// every entry on the way is a folder or missing, and the name is missing or of that kind. When
  /// not, the reason is noted. Nothing is changed.
  [[nodiscard]] virtual bool CanPut(WideView path, EntryKind kind) = 0;

  /// Makes the folder and the missing ones above it. True when it is a folder afterwards.
  [[nodiscard]] virtual bool CreateFolder(WideView path) = 0;
  /// The bytes of a regular file that is known to be small; nothing beyond `limit` bytes, when it
  /// is missing (no reason noted) or cannot be read.
  virtual std::optional<std::string> ReadFile(WideView path, std::size_t limit) = 0;
  /// Gives the file at `from` the name `to`, in one step, where nothing is or a file is, whose
  /// folder must exist. The file's bytes are on the disk before it takes the name.
  [[nodiscard]] virtual bool Rename(WideView from, WideView to) = 0;
  /// Removes a file, or a folder that is empty. True when nothing is at `path` afterwards; a folder
  /// that holds anything stays, and that is false without a reason noted.
  virtual bool Remove(WideView path) = 0;
};
