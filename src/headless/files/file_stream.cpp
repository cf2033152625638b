#include "headless/files/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include "host/error_utils.h"

namespace headless {
namespace {

// The system takes aligned blocks much faster than the pieces that callers bring. Larger ones need
// contiguous memory in its cache, which was slower to come by.
constexpr std::size_t kWriteBufferSize = std::size_t{64} * 1024;
/// A long file is sent on to the disk in steps of this size while it is written, so that the disk
/// works while the run does, and the sync before the file takes its place finds little to wait for.
/// A shorter file is left to the system, for most of them are drafts that go before they need to.
constexpr std::uint64_t kWriteBackStep = std::uint64_t{8} << 20;
/// A file this long has the disk flush its own cache in steps of this size while it is written.
constexpr std::uint64_t kDiskFlushStep = 4 * kWriteBackStep;

/// An open descriptor of a regular file, which closes with its owner unless it is taken.
class Descriptor {
 public:
  /// Never waits: a FIFO without a writer, or a device, would hold the open for ever.
  Descriptor(const LXFile& file, int flags) {
    struct stat named {};
    if (stat(file.Native().c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
      NoteKind(file, named.st_mode);
      return;
    }
    constexpr mode_t kReadWriteForAll = 0666;
    handle_ =
        open(file.Native().c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kReadWriteForAll);
    if (handle_ < 0) {
      // A file that is not there is an answer to a question more often than a failure.
      if (errno != ENOENT || (flags & O_CREAT) != 0) ErrorUtils::NoteSystemReason(file, errno);
      return;
    }
    // The name may have been given to something else since it was asked about.
    if (fstat(handle_, &status_) != 0 || !S_ISREG(status_.st_mode)) {
      NoteKind(file, status_.st_mode);
      Close();
      return;
    }
    if (fcntl(handle_, F_SETFL, fcntl(handle_, F_GETFL) & ~O_NONBLOCK) != 0) Close();
  }
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool IsOpen() const { return handle_ >= 0; }
  /// False, with the reason noted, when the file cannot be emptied.
  bool Empty(const LXFile& file) {
    if (IsOpen() && ftruncate(handle_, 0) == 0) return true;
    ErrorUtils::NoteSystemReason(file, errno);
    return false;
  }
  const struct stat& Status() const { return status_; }
  /// A stream that owns the descriptor from now on; null when there is none.
  std::FILE* TakeAsStream(const char* mode) {
    std::FILE* stream = IsOpen() ? fdopen(handle_, mode) : nullptr;
    if (stream) handle_ = -1;
    return stream;
  }

 private:
  static void NoteKind(const LXFile& file, mode_t mode) {
    ErrorUtils::NoteReason(file, FromUtf8(KindProblem(mode)));
  }
  void Close() {
    if (handle_ >= 0) close(std::exchange(handle_, -1));
  }

  int handle_ = -1;
  struct stat status_ {};
};

}  // namespace

/// Has the disk keep what the system has written of a file, on a thread of its own. A disk empties
/// its cache as a whole, which took most of a second at the sync that ends a 1 GiB video when the
/// whole gigabyte was left to it; in steps, while the run still writes, it takes a few hundredths.
class FileStream::DiskFlush {
 public:
  explicit DiskFlush(int handle) : handle_(handle) {}
  DiskFlush(const DiskFlush&) = delete;
  DiskFlush& operator=(const DiskFlush&) = delete;

  /// Flushes as soon as the flush on its way, if any, is done. Asks made meanwhile make one flush.
  void Ask() {
    {
      const std::scoped_lock lock(mutex_);
      asked_ = true;
    }
    wake_.notify_one();
  }

  /// Waits for the flush on its way. The system's reason when a flush could not write the file.
  int End() {
    thread_.request_stop();
    thread_.join();
    return error_;
  }

 private:
  void FlushWhenAsked(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return asked_; })) {
      asked_ = false;
      lock.unlock();
      if (fdatasync(handle_) != 0 && LostBytes(errno)) {
        error_ = errno;
        return;
      }
      lock.lock();
    }
  }

  const int handle_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  bool asked_ = false;
  /// Read only once the thread has ended.
  int error_ = 0;
  /// Last, so that it has stopped before anything that it uses goes.
  std::jthread thread_{[this](const std::stop_token& stop) { FlushWhenAsked(stop); }};
};

std::unique_ptr<FileStream> FileStream::OpenRead(const LXFile& file) {
  if (!file.IsLocatable()) return nullptr;
  Descriptor descriptor(file, O_RDONLY);
  std::FILE* handle = descriptor.TakeAsStream("rb");
  return std::unique_ptr<FileStream>(
      handle ? new FileStream(file, handle, descriptor.Status(), nullptr) : nullptr);
}

std::unique_ptr<FileStream> FileStream::OpenWrite(const LXFile& file, WriteGate gate) {
  if (!file.IsLocatable()) return nullptr;
  Descriptor descriptor(file, O_WRONLY | O_CREAT);
  // Closing a file that was truncated, even an empty draft, makes ext4 start to write it all out.
  if (descriptor.Status().st_size > 0 && !descriptor.Empty(file)) return nullptr;
  std::FILE* handle = descriptor.TakeAsStream("wb");
  return std::unique_ptr<FileStream>(
      handle ? new FileStream(file, handle, descriptor.Status(), std::move(gate)) : nullptr);
}

FileStream::FileStream(LXFile file, std::FILE* handle, const struct stat& opened, WriteGate gate)
    : file_(std::move(file)),
      handle_(handle),
      identity_(FileIdentity::Of(opened)),
      gate_(std::move(gate)),
      size_(S_ISREG(opened.st_mode) && !gate_ ? static_cast<std::uint64_t>(opened.st_size) : 0) {
  if (!IsWriting()) return;
  writeBuffer_ = std::make_unique_for_overwrite<char[]>(kWriteBufferSize);
  std::setvbuf(handle_, writeBuffer_.get(), _IOFBF, kWriteBufferSize);
}

FileStream::~FileStream() {
  // Nothing to tell of a file that was not closed.
  diskFlush_.reset();
  if (handle_) std::fclose(handle_);
}

std::size_t FileStream::Read(std::span<char> buffer) {
  failed_ |= !handle_ || IsWriting();
  if (failed_ || buffer.empty()) return 0;
  const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), handle_);
  failed_ = std::ferror(handle_) != 0;
  if (failed_) Fail(errno);
  position_ += count;
  return count;
}

bool FileStream::Write(std::string_view bytes) {
  failed_ |= !handle_ || IsReading();
  if (failed_ || bytes.empty()) return !failed_;
  if (!gate_()) return Fail(ENOSPC);
  if (std::fwrite(bytes.data(), 1, bytes.size(), handle_) != bytes.size()) return Fail(errno);
  position_ += bytes.size();
  size_ = std::max(size_, position_);
  if (size_ >= writtenBack_ + kWriteBackStep + kWriteBufferSize) StartWriteBack();
  return true;
}

void FileStream::StartWriteBack() {
  // What the buffer still holds has not reached the system yet. Only a hint: a failure to write
  // shows when the file is synced or closed.
  const std::uint64_t end = (size_ - kWriteBufferSize) / kWriteBackStep * kWriteBackStep;
  sync_file_range(fileno(handle_), static_cast<off_t>(writtenBack_),
                  static_cast<off_t>(end - writtenBack_), SYNC_FILE_RANGE_WRITE);
  if (end / kDiskFlushStep > writtenBack_ / kDiskFlushStep) {
    try {
      if (!diskFlush_) diskFlush_ = std::make_unique<DiskFlush>(fileno(handle_));
      diskFlush_->Ask();
    } catch (const std::system_error&) {
      // Without a thread of its own, the sync that the file ends with flushes it all.
    }
  }
  writtenBack_ = end;
}

bool FileStream::EndDiskFlush() {
  if (!diskFlush_) return true;
  const int error = std::exchange(diskFlush_, nullptr)->End();
  return error == 0 || Fail(error);
}

bool FileStream::Seek(std::uint64_t position) {
  if (failed_ || !handle_ || position > size_) return false;
  // Seeking flushes, so it can fail as a write does.
  if (fseeko(handle_, static_cast<off_t>(position), SEEK_SET) != 0) return Fail(errno);
  position_ = position;
  return true;
}

bool FileStream::Close() {
  if (!handle_) return !failed_;
  if (!failed_ && IsWriting() && !gate_()) Fail(ENOSPC);
  EndDiskFlush();
  if (std::fclose(std::exchange(handle_, nullptr)) != 0) Fail(errno);
  return !failed_;
}

std::unique_ptr<FileStream> FileStream::HandOver() {
  if (!handle_ || handedOver_ || failed_) return nullptr;
  // What the new one knows of the file comes from this one, and not from a status of its own.
  const struct stat unknown {};
  std::unique_ptr<FileStream> taker(
      new FileStream(file_, std::exchange(handle_, nullptr), unknown, {}));
  taker->identity_ = identity_;
  taker->writeBuffer_ = std::move(writeBuffer_);
  taker->gate_ = std::move(gate_);
  taker->position_ = position_;
  taker->size_ = size_;
  taker->writtenBack_ = writtenBack_;
  taker->diskFlush_ = std::move(diskFlush_);
  taker->notesFailures_ = false;
  handedOver_ = true;
  return taker;
}

bool FileStream::Fail(int systemError) {
  failed_ = true;
  reason_ = systemError;
  if (notesFailures_) ErrorUtils::NoteSystemReason(file_, systemError);
  return false;
}

}  // namespace headless
