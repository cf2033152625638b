/*
 * Holds files open across the loss of their last name, and closes them on a second thread, where
 * the cost of freeing them falls. A handle is opened and counted in OpenToHold, goes back to the
 * caller, and comes in again through Release, which queues it for CloseWhenGiven. The mutex guards
 * the queue and the ending flag; the count is atomic, as it changes outside the mutex on both
 * sides.
 */
#include "headless/files/late_release.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace headless {
namespace {

/// Smaller files cost little to free.
constexpr off_t kLeastWorthHolding = off_t{1} << 20;

}  // namespace

int LateRelease::OpenToHold(const std::string& path, struct stat& status) {
  // Only a regular file is opened: opening a device may do something.
  if (held_ >= kMostHeld || lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return -1;
  }
  // The name may lead elsewhere since `lstat`, so a link is refused, a pipe does not block, and
  // the open file is checked again below.
  const int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (handle < 0) return -1;
  // A file with another name stays when this one goes, and the run must not seem to hold it.
  if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
    close(handle);
    return -1;
  }
  ++held_;
  return handle;
}

void LateRelease::CloseNow(int handle) {
  close(handle);
  --held_;
}

// The flag is set under the mutex so that the thread cannot miss it between its test and its wait.
LateRelease::~LateRelease() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  given_.notify_one();
  if (thread_.joinable()) thread_.join();
}

int LateRelease::Hold(const LXFile& file, const FileIdentity& identity) {
  struct stat status {};
  const int handle = OpenToHold(file.Native(), status);
  // `status` describes the open file, not whatever the name leads to by now.
  if (handle >= 0 && FileIdentity::Of(status) != identity) {
    CloseNow(handle);
    return -1;
  }
  return handle;
}

std::vector<int> LateRelease::HoldAll(const LXFile& path) {
  std::vector<int> handles;
  const auto hold = [&](const std::string& name) {
    struct stat status {};
    const int handle = OpenToHold(name, status);
    if (handle < 0) return;
    if (status.st_size < kLeastWorthHolding) {
      CloseNow(handle);
    } else {
      handles.push_back(handle);
    }
  };
  struct stat status {};
  if (lstat(path.Native().c_str(), &status) != 0) return handles;
  if (!S_ISDIR(status.st_mode)) {
    hold(path.Native());
    return handles;
  }
  std::error_code error;
  for (auto entry = std::filesystem::recursive_directory_iterator(path.Native(), error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    // `is_regular_file` follows links, so they are ruled out separately.
    if (entry->is_regular_file(error) && !entry->is_symlink(error)) hold(entry->path().native());
  }
  return handles;
}

void LateRelease::Release(const std::vector<int>& handles) {
  {
    const std::lock_guard lock(mutex_);
    for (const int handle : handles) {
      if (handle >= 0) handles_.push_back(handle);
    }
    if (handles_.empty()) return;
    if (!thread_.joinable()) thread_ = std::thread([this] { CloseWhenGiven(); });
  }
  given_.notify_one();
}

void LateRelease::CloseWhenGiven() {
  std::unique_lock lock(mutex_);
  for (;;) {
    given_.wait(lock, [&] { return ending_ || !handles_.empty(); });
    // Handles still queued at the end are closed first; only an empty queue lets the thread
    // finish.
    if (handles_.empty()) return;
    const std::vector<int> handles = std::exchange(handles_, {});
    // Closing may be slow, and Release must not wait for it.
    lock.unlock();
    for (const int handle : handles) CloseNow(handle);
    lock.lock();
  }
}

}  // namespace headless
