#pragma once

#include "host/error_code.h"
#include "host/lx_file.h"
#include "host/scope.h"

/// A folder that one run writes into while others may name it too. For as long as it lives the
/// holder alone has the folder's lock (`flock`), which goes with the process when it ends or is
/// killed, so nothing is left to clean up.
class FolderHold : Pinned {
 public:
  /// Takes the lock on `folder`, waiting while another holder has it. While it waits it says so
  /// once through the host's notices with `waitingText`, and asks before each try whether the user
  /// has cancelled. `kCancel` then, `kFailure` when the folder cannot be opened; on either the
  /// hold holds nothing.
  ErrorCode Take(const LXFile& folder, WideView waitingText);
  ~FolderHold();

  bool IsHeld() const { return handle_ >= 0; }

 private:
  int handle_ = -1;
};
