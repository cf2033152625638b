#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/lx_file.h"
#include "host/scope.h"

/// A stream of bytes, open either for reading or for writing.
///
/// Failure sticks: after one failed transfer every later one fails too, so a writer may write all
/// it has and look only at the answer of `Close`.
class ITWStream : Pinned {
 public:
  /// Closes the stream, but cannot say how that went.
  virtual ~ITWStream() = default;

  virtual bool IsWriting() const = 0;
  bool IsReading() const { return !IsWriting(); }

  /// Fills `buffer` and answers the count, which is short only at the end or on a failure.
  virtual std::size_t Read(std::span<char> buffer) = 0;
  /// False, and failed from then on, unless all of `bytes` were taken.
  virtual bool Write(std::string_view bytes) = 0;

  /// In bytes from the start.
  virtual std::uint64_t Position() const = 0;
  /// False, with nothing changed, beyond the end or in a stream that cannot seek.
  virtual bool Seek(std::uint64_t position) = 0;
  /// Nothing when the length is not known beforehand.
  virtual std::optional<std::uint64_t> Size() const = 0;
  /// Whether the host is still making the file that this stream reads, so that reading on may
  /// wait until it is done. A file at rest is not.
  virtual bool IsBeingWritten() const { return false; }

  /// Reaching the end is not a failure.
  virtual bool Failed() const = 0;
  /// True when nothing has failed and all that was written has reached its place.
  [[nodiscard]] virtual bool Close() = 0;

  /// The file behind the stream; without a path when there is none.
  virtual LXFile File() const { return {}; }
};

/// The size in which large data is best moved between streams.
inline constexpr std::size_t kStreamBlockSize = std::size_t{256} * 1024;

/// Copies the rest of `from`. False when either stream fails.
[[nodiscard]] bool CopyStream(ITWStream& from, ITWStream& to);

/// The rest of a stream that is known to be small. Nothing when it fails or exceeds `limit` bytes.
std::optional<std::string> ReadRest(ITWStream& stream, std::size_t limit);

/// A stream over bytes of its own.
class MemoryStream final : public ITWStream {
 public:
  /// An empty stream for writing.
  MemoryStream() = default;
  /// A stream that reads `bytes`.
  explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)), writing_(false) {}

  const std::string& Bytes() const { return bytes_; }

  bool IsWriting() const override { return writing_; }
  std::size_t Read(std::span<char> buffer) override;
  bool Write(std::string_view bytes) override;
  std::uint64_t Position() const override { return position_; }
  bool Seek(std::uint64_t position) override;
  std::optional<std::uint64_t> Size() const override { return bytes_.size(); }
  bool Failed() const override { return failed_; }
  bool Close() override { return !failed_; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  bool writing_ = true;
  bool failed_ = false;
};
