#include "host/folder_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "host/alerts.h"
#include "host/error_utils.h"
#include "host/progress.h"

namespace {

/// Short enough that a freed folder is taken at once to the eye, long enough to cost nothing.
constexpr std::chrono::milliseconds kRetryInterval{50};

}  // namespace

ErrorCode FolderHold::Take(const LXFile& folder, WideView waitingText) {
  if (handle_ >= 0) return kSuccess;
  // Never blocks: a FIFO or device under the folder's name is refused by O_DIRECTORY.
  const int handle = open(folder.Native().c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) {
    ErrorUtils::NoteSystemReason(folder, errno);
    return kFailure;
  }
  bool told = false;
  while (flock(handle, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      ErrorUtils::NoteSystemReason(folder, errno);
      close(handle);
      return kFailure;
    }
    if (!std::exchange(told, true)) CAlert::NoticeAlert(waitingText);
    if (host::CheckCancelled() != kSuccess) {
      close(handle);
      return kCancel;
    }
    std::this_thread::sleep_for(kRetryInterval);
  }
  handle_ = handle;
  return kSuccess;
}

FolderHold::~FolderHold() {
  if (handle_ >= 0) close(handle_);
}
