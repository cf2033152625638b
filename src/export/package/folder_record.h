#pragma once

// What exports into a folder wrote there, so that the next one replaces and removes only that.

#include <map>
#include <set>

#include "host/error_code.h"
#include "host/output_folder.h"

namespace brod {

/// In "META-INF", which the digest of an exported folder leaves out, and where a viewer reads
/// only the files that the article itself puts there; the dot keeps it out of a listing.
inline constexpr WideView kFolderRecordPath = u"META-INF/.broadsheet-written";

/// The files that exports put into an output folder, each as it stood once in its place (its
/// device, inode, size and modification time), and the folders that they made there.
class FolderRecord {
 public:
  /// What the folder's record lists and still stands as it was left: a file that was replaced,
  /// written into or removed since is no longer an export's. Empty without a record.
  static FolderRecord Read(IOutputFolder& folder);

  bool HoldsFile(WideView path, const EntryStatus& status) const;
  bool HoldsFolder(WideView path) const { return folders_.contains(WideString(path)); }
  /// A path may hold two files for a while: the earlier one and the one that is to replace it.
  void AddFile(WideView path, const EntryStatus& status);
  void AddFolder(WideView path) { folders_.emplace(path); }
  void DropFolder(WideView path) { folders_.erase(WideString(path)); }

  const std::multimap<WideString, EntryStatus>& Files() const { return files_; }
  const std::set<WideString>& Folders() const { return folders_; }

  /// Writes it to `draft`, a path of the run's own in the folder, and then gives that the record's
  /// name, whose folder must exist.
  ErrorCode Write(IOutputFolder& folder, WideView draft) const;

 private:
  std::multimap<WideString, EntryStatus> files_;
  std::set<WideString> folders_;
};

}  // namespace brod
