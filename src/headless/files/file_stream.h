#pragma once

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

#include "headless/files/file_identity.h"
#include "host/stream.h"

namespace headless {

/// Whether a sync that failed for `systemError` left bytes off the disk. Other failures, such as a
/// file system that keeps no cache, leave the file as whole as it was.
inline bool LostBytes(int systemError) {
  return systemError == EIO || systemError == ENOSPC || systemError == EDQUOT;
}

/// A buffered stream on a file. A long file that is written goes on to the disk as it grows.
class FileStream final : public ITWStream {
  class DiskFlush;

 public:
  /// Asked before each write and before closing; false makes that step fail as a full disk would.
  using WriteGate = std::function<bool()>;

  /// Null when the file cannot be opened, or is no regular file once opened; the reason is noted,
  /// but for a file that is not there when reading. Neither waits on a FIFO, socket or device.
  static std::unique_ptr<FileStream> OpenRead(const LXFile& file);
  /// Creates the file, or empties it.
  static std::unique_ptr<FileStream> OpenWrite(const LXFile& file, WriteGate gate);
  ~FileStream() override;

  /// Moves the open file into a new stream, for a worker to write or read the rest on. This one
  /// takes or gives no more bytes, and closing it succeeds. The new one notes no failure with the
  /// host, for it may be on another thread: `Reason` tells why it failed.
  std::unique_ptr<FileStream> HandOver();
  /// The system's reason for the failure; 0 when there was none.
  int Reason() const { return reason_; }

  bool IsWriting() const override { return static_cast<bool>(gate_) || handedOver_; }
  std::size_t Read(std::span<char> buffer) override;
  bool Write(std::string_view bytes) override;
  std::uint64_t Position() const override { return position_; }
  bool Seek(std::uint64_t position) override;
  std::optional<std::uint64_t> Size() const override { return size_; }
  bool Failed() const override { return failed_; }
  bool Close() override;
  LXFile File() const override { return file_; }
  /// The file that was opened, whatever became of its name since.
  FileIdentity Identity() const { return identity_; }

 private:
  FileStream(LXFile file, std::FILE* handle, const struct stat& opened, WriteGate gate);
  /// Fails from now on, for the reason that the system gave. False.
  bool Fail(int systemError);
  /// Has the system begin to write to the disk what it holds of the file, in whole steps.
  void StartWriteBack();
  /// Waits for a flush on its way, and fails as it did.
  bool EndDiskFlush();

  LXFile file_;
  std::FILE* handle_;
  FileIdentity identity_;
  std::unique_ptr<char[]> writeBuffer_;
  WriteGate gate_;
  std::uint64_t position_ = 0;
  std::uint64_t size_;
  /// The bytes from the start that the system was asked to write to the disk.
  std::uint64_t writtenBack_ = 0;
  /// For a long file only; it holds the file's descriptor, and ends before the file is closed.
  std::unique_ptr<DiskFlush> diskFlush_;
  bool failed_ = false;
  bool handedOver_ = false;
  /// Whether failures are told to the host.
  bool notesFailures_ = true;
  int reason_ = 0;
};

}  // namespace headless
