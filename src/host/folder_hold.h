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
  ErrorCode Take(const LXFile& folder, WideView waitingText);

  bool IsHeld() const { return lock_ != nullptr; }

 private:
  std::unique_ptr<IFolderLock> lock_;
};
