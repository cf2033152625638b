/*
 * Polls for a folder's lock and keeps a process-wide, mutex-guarded list of the folders locked
 * here, so that a second request for one of them is granted without opening the lock again. `Take`
 * consults the list first, then retries until the lock is taken, fails or the user cancels.
 */
#include "host/folder_hold.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "host/alerts.h"
#include "host/progress.h"

namespace {

/// Short enough that a freed folder is taken at once to the eye, long enough to cost nothing.
constexpr std::chrono::milliseconds kRetryInterval{50};

/// The folders whose locks this process has, each once.
std::mutex heldMutex;
std::vector<LXFile> heldFolders;

bool IsHeldHere(const LXFile& folder) {
  const std::lock_guard lock(heldMutex);
  return std::ranges::any_of(heldFolders,
                             [&](const LXFile& held) { return held.IsSameAs(folder); });
}

}  // namespace

FolderHold::~FolderHold() {
  // A hold granted through the list has no `lock_` and must leave the entry to the hold that added
  // it. The entry goes first; `lock_` is destroyed after this body.
  if (!lock_) return;
  const std::lock_guard lock(heldMutex);
  std::erase(heldFolders, folder_);
}

ErrorCode FolderHold::Take(const LXFile& folder, WideView waitingText) {
  if (IsHeld()) return kSuccess;
  if (IsHeldHere(folder)) {
    heldByAnother_ = true;
    return kSuccess;
  }
  std::unique_ptr<IFolderLock> lock = host::Files().OpenFolderLock(folder);
  if (!lock) return kFailure;
  bool told = false;
  for (;;) {
    switch (lock->TryTake()) {
      case IFolderLock::Attempt::kTaken: {
        lock_ = std::move(lock);
        folder_ = folder;
        const std::lock_guard held(heldMutex);
        heldFolders.push_back(folder);
        return kSuccess;
      }
      case IFolderLock::Attempt::kFailed:
        return kFailure;
      case IFolderLock::Attempt::kBusy:
        break;
    }
    // `exchange` answers the old value, so only the first busy try gives the notice.
    if (!std::exchange(told, true)) CAlert::NoticeAlert(waitingText);
    if (host::CheckCancelled() != kSuccess) return kCancel;
    std::this_thread::sleep_for(kRetryInterval);
  }
}
