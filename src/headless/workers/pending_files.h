#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "headless/files/file_identity.h"
#include "headless/files/written_digests.h"
#include "host/stream.h"

namespace headless {

/// A file that a worker is still writing. Its bytes are kept as they come, so that a reader may
/// have the first of them while the rest are made; a reader that wants more waits for them.
///
/// The worker calls `Append` and `Finish`; everything else may be called from any thread.
class PendingFile : Pinned {
 public:
  /// `start` is what the file is sure to begin with: readers have those bytes at once, before the
  /// worker writes them, and the worker must write just those.
  /// `identity` is that of the file being written, when it is known.
  explicit PendingFile(LXFile file, std::string start = {},
                       std::optional<FileIdentity> identity = {})
      : file_(std::move(file)), start_(std::move(start)), identity_(identity) {}

  /// False, with nothing kept, when the bytes break the promise of the file's start. The worker
  /// takes their digests as it goes, and must write the file just as it appends.
  [[nodiscard]] bool Append(std::string_view bytes);
  /// The file is whole when `systemError` is 0; otherwise it failed for that reason.
  void Finish(int systemError);

  /// Tells the worker to stop; it fails with `ECANCELED`.
  void Abort() { aborted_ = true; }
  bool IsAborted() const { return aborted_; }

  /// Copies what lies from `position` on, once there is some or the file is finished. Answers
  /// the count, 0 at the end or when it failed.
  std::size_t ReadAt(std::uint64_t position, std::span<char> buffer);
  /// Waits until the file is finished, and answers why it failed, or 0.
  int Wait();
  /// Waits until the file is finished, and answers its size, or nothing when it failed.
  std::optional<std::uint64_t> FinalSize();
  /// Whether it is finished, with the reason, without waiting.
  std::optional<int> Outcome() const;
  /// Of all that was appended, once the file is whole; nothing before, or when it failed.
  std::optional<FileDigests> Digests() const;

  LXFile File() const;
  void MoveTo(LXFile file);
  /// Whether `path` leads to this file, by whatever name.
  bool IsAt(const LXFile& path, const std::optional<FileIdentity>& identity) const;
  const std::optional<FileIdentity>& Identity() const { return identity_; }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  LXFile file_;
  const std::string start_;
  /// A move keeps it.
  const std::optional<FileIdentity> identity_;
  std::string bytes_;
  std::optional<int> outcome_;
  std::optional<FileDigests> digests_;
  /// Only the worker uses it.
  ContentDigester digester_;
  std::atomic<bool> aborted_ = false;
};

/// The files that workers are writing, by path, and the digests of those that they wrote whole.
/// Only the caller's thread uses this.
class PendingFiles {
 public:
  void Add(std::shared_ptr<PendingFile> file) {
    Prune();
    files_.push_back(std::move(file));
  }

  /// The file at `path` while it is being written, or after it failed; null once it is whole.
  std::shared_ptr<PendingFile> Find(const LXFile& path);
  /// Stops the workers of every file at or below `path`, and waits for them.
  void AbortBelow(const LXFile& path);
  /// Waits for every file, and answers the first that failed, with its reason. Those that failed
  /// are kept, so that reading them fails too.
  std::optional<std::pair<LXFile, int>> WaitAll();
  /// Like `WaitAll`, but forgets them all.
  std::optional<std::pair<LXFile, int>> FinishAll();

  /// As `IFileSystem::GetWrittenDigests`, for a file that a worker wrote.
  std::optional<FileDigests> WrittenDigestsOf(const LXFile& path);
  /// For a file that is to be written again.
  void ForgetDigests(FileIdentity file) { written_.Forget(file); }

 private:
  /// Forgets the files that are whole, but for their digests.
  void Prune();

  std::vector<std::shared_ptr<PendingFile>> files_;
  WrittenDigests written_;
};

/// Reads a file that a worker is writing: the bytes that are there at once, the rest as they come.
/// A failure of the worker is a failure of the read, for the worker's reason.
class PendingReadStream final : public ITWStream {
 public:
  explicit PendingReadStream(std::shared_ptr<PendingFile> file) : file_(std::move(file)) {}

  bool IsWriting() const override { return false; }
  std::size_t Read(std::span<char> buffer) override;
  bool Write(std::string_view /*bytes*/) override { return Fail(); }
  std::uint64_t Position() const override { return position_; }
  bool Seek(std::uint64_t position) override;
  std::optional<std::uint64_t> Size() const override { return file_->FinalSize(); }
  bool IsBeingWritten() const override { return !file_->Outcome(); }
  bool Failed() const override { return failed_; }
  bool Close() override { return !failed_; }
  LXFile File() const override { return file_->File(); }

 private:
  /// Notes the worker's reason, if it has one. False.
  bool Fail();

  std::shared_ptr<PendingFile> file_;
  std::uint64_t position_ = 0;
  bool failed_ = false;
};

}  // namespace headless
