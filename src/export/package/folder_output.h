#pragma once

// An article written into a folder as one change.

#include <functional>

#include "export/package/packager_output.h"
#include "host/temporary_files.h"

namespace brod {

/// Makes a folder with the missing ones above it, and when it goes takes away again those that it
/// made, unless it is kept: so a failed export leaves no folder of its own.
class MadeFolders : Pinned {
 public:
  explicit MadeFolders(const LXFile& folder);

  /// Whether the folder is there.
  explicit operator bool() const { return exists_; }
  void Keep() { made_.Keep(); }

 private:
  TemporaryPath made_;
  bool exists_;
};

/// Writes an article into `folder`, which is made, with the folders that it needs, when it is
/// missing. `write` fills a draft folder inside it; when all went well the draft's files take their
/// places, and what the exports before wrote there (as the folder's record lists it, see
/// `FolderRecord`) and this one did not write goes, where it still stands as they left it. A file
/// that `write` takes from its own place in `folder` stays there. The user's other files stay.
///
/// Everything beneath `folder` is reached through `IOutputFolder`, so no link there is followed.
/// Refused before anything changes: a `folder` that is something other than a folder; a link, a
/// FIFO or anything but a folder on the way to a file of the article, and anything but a file in
/// its place; a folder that may not be written into, where a file or folder is to take its place; a
/// file there that no export into the folder wrote (`kOutputFolderFileTakenErr`); the replacement
/// or removal of one of `inputs`. A failure or cancel before the files take their places leaves the
/// folder as it was, and takes away the folders that it made.
ErrorCode WriteArticleFolder(const LXFile& folder, const RunInputs& inputs,
                             PackagerOutput::Options options,
                             const std::function<ErrorCode(PackagerOutput&)>& write);

/// What can be known of an output folder before anything is drawn: `kCannotCreateFolderErr`, with
/// the system's reason, when a file stands in its place or in that of a folder above it, when it
/// (or, while it is missing, the nearest folder above it) may not be written into, or when a
/// missing folder's name is too long for the file system.
ErrorCode CheckOutputFolder(const LXFile& folder);

}  // namespace brod
