#pragma once

// What one export changes in an output folder.

#include <utility>
#include <vector>

#include "export/package/folder_record.h"
#include "export/package/packager_output.h"

namespace brod {

/// One export's change of an output folder: the files of its draft that take their places, what
/// the exports before wrote there that goes, and the folder's record before, during and after.
class FolderChange : Pinned {
 public:
  /// `draft` is the path in `folder` of the draft folder that holds the new article.
  FolderChange(IOutputFolder& folder, WideString draft, const RunInputs& inputs)
      : folder_(folder), draft_(std::move(draft)), inputs_(inputs) {}

  /// Learns what is to change, and refuses what may not change, before anything does.
  ErrorCode Plan(const PackagerOutput& written);
  /// Makes the change. While the files move, the record lists both what was there and what comes,
  /// so that all that a failure or a kill leaves is known to be an export's.
  ErrorCode Make() const;

 private:
  /// Plans the folders above `path` that are missing.
  ErrorCode PlanFolders(WideView path);
  ErrorCode PlanFile(const PackagedFileRecord& file);

  IOutputFolder& folder_;
  WideString draft_;
  const RunInputs& inputs_;
  FolderRecord earlier_;
  /// What the record lists once the change is made.
  FolderRecord next_;
  /// Each folder before what it holds.
  std::vector<WideString> newFolders_;
  std::vector<WideString> moves_;
  std::vector<std::pair<WideString, EntryStatus>> stale_;
  std::vector<WideString> staleFolders_;
};

}  // namespace brod
