/*
 * Inflates a zlib stream piece by piece while it is read, forward only: writing and seeking are
 * refused, and the size is not known. OpenInflatingStream gives the stream out only if zlib could
 * be set up; each Read then takes compressed blocks from the source as zlib runs dry. The zlib
 * state and unused input carry over between calls, and once the status is no longer Z_OK nothing
 * more is inflated.
 */
#include "overlays/inflating_stream.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace brod {
namespace {

class ZipStreamXferBytes final : public ITWStream {
 public:
  ZipStreamXferBytes(ITWStream& source, std::uint32_t limit)
      : source_(source), limit_(limit), status_(inflateInit(&zlib_)) {}
  ~ZipStreamXferBytes() override { inflateEnd(&zlib_); }

  bool IsWriting() const override { return false; }
  std::size_t Read(std::span<char> buffer) override;
  bool Write(std::string_view /*bytes*/) override { return false; }
  std::uint64_t Position() const override { return zlib_.total_out; }
  bool Seek(std::uint64_t /*position*/) override { return false; }
  std::optional<std::uint64_t> Size() const override { return std::nullopt; }
  bool Failed() const override { return status_ != Z_OK && status_ != Z_STREAM_END; }
  bool Close() override { return !Failed(); }

 private:
  static constexpr std::size_t kInputSize = 1024;

  ITWStream& source_;
  std::uint32_t limit_;
  // Must stay declared above status_, whose initializer passes it to inflateInit and needs it
  // zeroed by then.
  z_stream zlib_{};
  int status_;
  std::array<char, kInputSize> input_{};
};

std::size_t ZipStreamXferBytes::Read(std::span<char> buffer) {
  // The output never passes the limit, so the subtraction cannot wrap. With a limit of 100 and 90
  // bytes out, a request for 64 is cut to 10, and the next one gets 0.
  const auto wanted =
      static_cast<uInt>(std::min<std::uint64_t>(buffer.size(), limit_ - Position()));
  zlib_.next_out = reinterpret_cast<Bytef*>(buffer.data());
  zlib_.avail_out = wanted;
  while (status_ == Z_OK && zlib_.avail_out > 0) {
    if (zlib_.avail_in == 0) {
      zlib_.next_in = reinterpret_cast<Bytef*>(input_.data());
      zlib_.avail_in = static_cast<uInt>(source_.Read(input_));
    }
    // Also without input: zlib may hold output back, and says so when it can go no further.
    status_ = inflate(&zlib_, Z_NO_FLUSH);
  }
  return wanted - zlib_.avail_out;
}

}  // namespace

std::unique_ptr<ITWStream> OpenInflatingStream(ITWStream& source, std::uint32_t limit) {
  if (!source.IsReading() || source.Failed()) return nullptr;
  auto stream = std::make_unique<ZipStreamXferBytes>(source, limit);
  if (stream->Failed()) return nullptr;
  return stream;
}

}  // namespace brod
