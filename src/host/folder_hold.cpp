#include "host/folder_hold.h"

#include <chrono>
#include <thread>
#include <utility>

#include "host/alerts.h"
#include "host/progress.h"

namespace {

/// Short enough that a freed folder is taken at once to the eye, long enough to cost nothing.
constexpr std::chrono::milliseconds kRetryInterval{50};

}  // namespace

ErrorCode FolderHold::Take(const LXFile& folder, WideView waitingText) {
  if (lock_) return kSuccess;
  std::unique_ptr<IFolderLock> lock = host::Files().OpenFolderLock(folder);
  if (!lock) return kFailure;
  bool told = false;
  for (;;) {
    switch (lock->TryTake()) {
      case IFolderLock::Attempt::kTaken:
        lock_ = std::move(lock);
        return kSuccess;
      case IFolderLock::Attempt::kFailed:
        return kFailure;
      case IFolderLock::Attempt::kBusy:
        break;
    }
    if (!std::exchange(told, true)) CAlert::NoticeAlert(waitingText);
    if (host::CheckCancelled() != kSuccess) return kCancel;
    std::this_thread::sleep_for(kRetryInterval);
  }
}
