#include "headless/files/file_stream.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "host/error_utils.h"

namespace headless {
namespace {

/// A file that is not there is an answer to a question more often than a failure.
void NoteReadFailure(const LXFile& file) {
  if (errno != ENOENT) ErrorUtils::NoteSystemReason(file, errno);
}

}  // namespace

std::unique_ptr<FileStream> FileStream::OpenRead(const LXFile& file) {
  // Opening a pipe or a device could block for ever.
  std::FILE* handle = file.IsFile() ? std::fopen(file.Native().c_str(), "rbe") : nullptr;
  if (!handle && file.IsFile()) NoteReadFailure(file);
  return std::unique_ptr<FileStream>(handle ? new FileStream(file, handle, nullptr) : nullptr);
}

std::unique_ptr<FileStream> FileStream::OpenWrite(const LXFile& file, WriteGate gate) {
  if (!file.IsLocatable() || (file.Exists() && !file.IsFile())) return nullptr;
  // Closing a file that was truncated, even an empty draft, makes ext4 start to write it all out.
  const char* mode = file.Size() == 0 ? "r+be" : "wbe";
  std::FILE* handle = std::fopen(file.Native().c_str(), mode);
  if (!handle) ErrorUtils::NoteSystemReason(file, errno);
  return std::unique_ptr<FileStream>(handle ? new FileStream(file, handle, std::move(gate))
                                            : nullptr);
}

FileStream::FileStream(LXFile file, std::FILE* handle, WriteGate gate)
    : file_(std::move(file)),
      handle_(handle),
      gate_(std::move(gate)),
      size_(file_.Size().value_or(0)) {
  if (!IsWriting()) return;
  // The system takes aligned blocks much faster than the pieces that callers bring. Larger ones
  // need contiguous memory in its cache, which was slower to come by.
  constexpr std::size_t kWriteBufferSize = std::size_t{64} * 1024;
  writeBuffer_ = std::make_unique_for_overwrite<char[]>(kWriteBufferSize);
  std::setvbuf(handle_, writeBuffer_.get(), _IOFBF, kWriteBufferSize);
}

FileStream::~FileStream() {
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
  return true;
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
  if (std::fclose(std::exchange(handle_, nullptr)) != 0) Fail(errno);
  return !failed_;
}

std::unique_ptr<FileStream> FileStream::HandOver() {
  if (!handle_ || !gate_ || failed_) return nullptr;
  std::unique_ptr<FileStream> taker(new FileStream(file_, std::exchange(handle_, nullptr), {}));
  taker->writeBuffer_ = std::move(writeBuffer_);
  taker->gate_ = std::move(gate_);
  taker->position_ = position_;
  taker->size_ = size_;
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
