/*
 * Hands a file's bytes from the worker that makes them to readers on other threads, through a
 * buffer in memory. Appending and finishing change the file's state under its mutex and then wake
 * the condition variable, on which readers sleep until there are bytes past their position or an
 * outcome. The list of files takes no lock of its own, as one thread uses it: a file that ended
 * whole is dropped once its digests are noted, while a failed one stays so that later reads of it
 * fail too.
 */
#include "headless/workers/pending_files.h"

#include <algorithm>
#include <cstring>

#include "headless/files/file_status.h"
#include "host/error_utils.h"

namespace headless {
namespace {

bool Names(const PendingFile& file, const LXFile& path) {
  const LXFile own = file.File();
  return own == path || own.IsSameAs(path);
}

}  // namespace

bool PendingFile::Append(std::string_view bytes) {
  {
    const std::lock_guard lock(mutex_);
    // Only the part of the promise not yet written is compared. With a start of 6 bytes and 4
    // held, appending 5 checks the first 2 of them against the last 2 promised.
    if (bytes_.size() < start_.size()) {
      const std::string_view promised = std::string_view(start_).substr(bytes_.size());
      const std::size_t overlap = std::min(promised.size(), bytes.size());
      if (bytes.substr(0, overlap) != promised.substr(0, overlap)) return false;
    }
    bytes_.append(bytes);
  }
  changed_.notify_all();
  // Outside the lock: readers need not wait for the digests.
  digester_.Update(bytes);
  return true;
}

void PendingFile::Finish(int systemError) {
  std::optional<FileDigests> digests;
  // The worker's own thread made each update, so the digests are complete here. They are published
  // under the same lock as the outcome, so whoever sees 0 finds them there.
  if (systemError == 0) digests = digester_.Finish();
  {
    const std::lock_guard lock(mutex_);
    outcome_ = systemError;
    digests_ = digests;
  }
  changed_.notify_all();
}

std::size_t PendingFile::ReadAt(std::uint64_t position, std::span<char> buffer) {
  std::unique_lock lock(mutex_);
  // Until the worker has written the promised start, that is what the file holds so far.
  const auto known = [&] {
    return bytes_.size() < start_.size() ? std::string_view(start_) : std::string_view(bytes_);
  };
  // With a promised start of 6 bytes and 4 written, a read at 5 gets one byte at once and a read
  // at 6 waits. An empty buffer never waits.
  changed_.wait(lock, [&] { return outcome_ || known().size() > position || buffer.empty(); });
  // A failure hides even the bytes that did arrive.
  if (outcome_.value_or(0) != 0 || position >= known().size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(buffer.size(), known().size() - position);
  std::memcpy(buffer.data(), known().data() + position, count);
  return count;
}

int PendingFile::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return outcome_.has_value(); });
  return *outcome_;
}

std::optional<std::uint64_t> PendingFile::FinalSize() {
  // The lock is let go between the wait and the size, which relies on the worker appending nothing
  // after it finishes.
  if (Wait() != 0) return std::nullopt;
  const std::lock_guard lock(mutex_);
  return bytes_.size();
}

std::optional<int> PendingFile::Outcome() const {
  const std::lock_guard lock(mutex_);
  return outcome_;
}

std::optional<FileDigests> PendingFile::Digests() const {
  const std::lock_guard lock(mutex_);
  return digests_;
}

LXFile PendingFile::File() const {
  const std::lock_guard lock(mutex_);
  return file_;
}

bool PendingFile::IsAt(const LXFile& path, const std::optional<FileIdentity>& identity) const {
  // An identity that could not be found never matches here, since the file's own is set.
  if (identity_) return File() == path || identity == identity_;
  return Names(*this, path);
}

void PendingFile::MoveTo(LXFile file) {
  const std::lock_guard lock(mutex_);
  file_ = std::move(file);
}

std::shared_ptr<PendingFile> PendingFiles::Find(const LXFile& path) {
  Prune();
  if (files_.empty()) return nullptr;
  // Another name for one of them is asked of the file system once, and not for each of them.
  const std::optional<FileIdentity> identity = IdentityAt(path, NameLinks::kFollow);
  const auto found =
      std::ranges::find_if(files_, [&](const auto& file) { return file->IsAt(path, identity); });
  return found == files_.end() ? nullptr : *found;
}

void PendingFiles::AbortBelow(const LXFile& path) {
  // All are told to stop before any is waited for, so that the workers wind down side by side.
  for (const auto& file : files_) {
    if (Names(*file, path) || file->File().IsWithin(path)) file->Abort();
  }
  std::erase_if(files_, [&](const auto& file) {
    if (!file->IsAborted()) return false;
    file->Wait();
    return true;
  });
}

std::optional<std::pair<LXFile, int>> PendingFiles::WaitAll() {
  std::optional<std::pair<LXFile, int>> first;
  for (const auto& file : files_) {
    // First in the order they were added, not in time; the loop goes on so that every file is
    // waited for.
    if (const int reason = file->Wait(); reason != 0 && !first) first.emplace(file->File(), reason);
  }
  Prune();
  return first;
}

std::optional<std::pair<LXFile, int>> PendingFiles::FinishAll() {
  auto first = WaitAll();
  files_.clear();
  return first;
}

std::optional<FileDigests> PendingFiles::WrittenDigestsOf(const LXFile& path) {
  if (const auto pending = Find(path)) {
    if (pending->Wait() != 0) return std::nullopt;
    // Only pruning notes the digests, so it must come before the lookup below.
    Prune();
  }
  return written_.Find(StatusAt(path, NameLinks::kFollow));
}

void PendingFiles::Prune() {
  std::erase_if(files_, [&](const auto& file) {
    // An empty outcome also differs from 0, so files still being written are kept along with the
    // failed ones.
    if (file->Outcome() != 0) return false;
    // The worker has closed the file, so its time is final. It is asked for by the file's name,
    // which must still lead to the file that the worker wrote.
    const auto digests = file->Digests();
    const FileStatus status = StatusAt(file->File(), NameLinks::kFollow);
    // If another file has taken the name, device and inode differ and nothing is noted; nor is it
    // for a file whose identity was not known.
    if (digests && file->Identity() == FileIdentity{status.device, status.inode}) {
      written_.Note(status, *digests);
    }
    return true;
  });
}

std::size_t PendingReadStream::Read(std::span<char> buffer) {
  if (failed_) return 0;
  std::size_t count = 0;
  while (count < buffer.size()) {
    const std::size_t read = file_->ReadAt(position_, buffer.subspan(count));
    if (read == 0) break;
    count += read;
    position_ += read;
  }
  // A short count means the end or a failure, and the outcome tells which; it is already set, so
  // this does not block.
  if (count < buffer.size() && file_->Wait() != 0) Fail();
  return count;
}

bool PendingReadStream::Seek(std::uint64_t position) {
  if (failed_) return false;
  // What lies before the position must have come, or the file must have ended before it.
  std::array<char, 1> probe{};
  // In a file of 100 bytes, seeking to 100 probes byte 99 and succeeds, while 101 finds nothing at
  // 100 and fails.
  if (position > 0 && file_->ReadAt(position - 1, probe) == 0) return false;
  position_ = position;
  return true;
}

bool PendingReadStream::Fail() {
  failed_ = true;
  if (const int reason = file_->Wait(); reason != 0) ErrorUtils::NoteSystemReason(File(), reason);
  return false;
}

}  // namespace headless
