#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "headless/files/file_identity.h"
#include "host/scope.h"

namespace headless {

/// Lets go of files whose last name a rename or a removal took, on a thread of its own. The disk
/// frees a file's blocks as its last reference goes, and for the earlier package of a large article
/// and the page images that went into it, that takes a good part of what the export's end costs;
/// held open across the rename or removal, the file goes while the run goes on.
class LateRelease : Pinned {
 public:
  LateRelease() = default;
  /// Waits until every file given is let go.
  ~LateRelease();

  /// A handle on `file` when it is a regular file of `identity` that has no other name, to hold
  /// across the rename that takes its name; -1 otherwise, or when `kMostHeld` are held already. So
  /// the run holds only files that no name leads to, which it can be taken to read by none.
  int Hold(const LXFile& file, const FileIdentity& identity);
  /// Handles on the regular files at or below `path` that have no other name and are large enough
  /// for their freeing to matter, to hold across their removal, as many as room is left for. Links
  /// are not followed.
  std::vector<int> HoldAll(const LXFile& path);
  /// Closes `handle` on the thread; -1 is nothing. Each handle held must come here.
  void Release(int handle) { Release(std::vector<int>{handle}); }
  void Release(const std::vector<int>& handles);

 private:
  /// Handles are few beside what the process may open, so the run never runs short of them.
  static constexpr int kMostHeld = 64;

  /// A handle on the regular file at `path`, with its status, while there is room for it.
  int OpenToHold(const std::string& path, struct stat& status);
  void CloseNow(int handle);
  void CloseWhenGiven();

  /// Opened and not yet closed.
  std::atomic<int> held_ = 0;

  std::mutex mutex_;
  std::condition_variable given_;
  std::vector<int> handles_;
  bool ending_ = false;
  /// Started with the first file, so that a run that replaces nothing has no thread for it.
  std::thread thread_;
};

}  // namespace headless
