#pragma once

#include <vector>

#include "host/lx_file.h"

/// What a piece of work has added to folders that are not its own, so that it can take away just
/// that when it fails.
class AddedFiles {
 public:
  /// Creates the folder and its missing parents, and notes those. True when it exists afterwards;
  /// otherwise the reason is noted, such as a file in the place of one of the folders.
  [[nodiscard]] bool CreateFolder(const LXFile& folder);
  /// Notes a file that was not there before.
  void Note(LXFile file) { paths_.push_back(std::move(file)); }

  /// Removes all that is noted, folders with whatever they hold by now.
  void Remove();

 private:
  std::vector<LXFile> paths_;
};
