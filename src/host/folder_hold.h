#pragma once

#include <memory>

#include "host/error_code.h"
#include "host/file_system.h"
#include "host/scope.h"

/// A folder that one run writes into while others may name it too. For as long as it lives the
/// holder alone has the folder's lock (`IFileSystem::OpenFolderLock`), which goes with the process
/// when it ends or is killed, so nothing is left to clean up.
class FolderHold : Pinned {
 public:
  /// Takes the lock on `folder`, waiting while another holder has it. While it waits it says so
  /// once through the host's notices with `waitingText`, and asks before each try whether the user
  /// has cancelled. `kCancel` then, `kFailure` when the folder cannot be opened; on either the
  /// hold holds nothing.
  /// A folder that another hold of this process has already is held at once, since the lock is
  /// the process's: an export that keeps its generated assets in the folder that it writes its
  /// article into holds it twice.
  ErrorCode Take(const LXFile& folder, WideView waitingText);
  ~FolderHold();

  bool IsHeld() const { return lock_ != nullptr || heldByAnother_; }

 private:
  std::unique_ptr<IFolderLock> lock_;
  LXFile folder_;
  bool heldByAnother_ = false;
};
