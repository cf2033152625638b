/*
 * Opening a package reads its whole directory into a map, and items are then found there by path.
 * An item's stream fetches packed bytes from the package's file, inflates them if need be, and
 * adds up their CRC-32 as it goes. Because items read through the package's one stream, only one
 * can be open at a time.
 */
#include "headless/package/zip_reader.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <utility>

namespace headless {
namespace {

constexpr std::uint16_t kEncryptedFlag = 1;
// Negative window bits mean bare deflate data, without zlib's header and checksum.
constexpr int kRawDeflate = -MAX_WBITS;

// An encrypted entry, or one packed by another method such as bzip2, is still listed in the
// package but cannot be opened.
bool IsReadable(const ZipDirectoryEntry& entry) {
  return (entry.flags & kEncryptedFlag) == 0 &&
         (entry.method == static_cast<std::uint16_t>(zql::Compression::kStored) ||
          entry.method == static_cast<std::uint16_t>(zql::Compression::kDeflated));
}

}  // namespace

/// An item's bytes, read from the package's stream a block at a time.
class ZipReader::ItemStream final : public ITWStream {
 public:
  ItemStream(ZipReader& package, const ZipDirectoryEntry& entry, std::uint64_t data)
      : package_(package), entry_(entry), position_(data), deflated_(entry.method != 0) {
    // Cleared by the destructor, not by `Close`: the caller must destroy this stream before it
    // opens another item.
    package_.itemOpen_ = true;
    failed_ = deflated_ && inflateInit2(&inflater_, kRawDeflate) != Z_OK;
  }
  ~ItemStream() override {
    if (deflated_) inflateEnd(&inflater_);
    package_.itemOpen_ = false;
  }

  // Gives up to `buffer.size()` unpacked bytes. A 0 may mean the end or damage, and `Failed` tells
  // which.
  std::size_t Read(std::span<char> buffer) override {
    std::size_t filled = 0;
    while (!failed_ && filled < buffer.size() && produced_ < entry_.size) {
      const std::size_t wanted =
          std::min<std::uint64_t>(buffer.size() - filled, entry_.size - produced_);
      const std::size_t count = deflated_ ? Inflate(buffer.subspan(filled, wanted))
                                          : ReadStored(buffer.subspan(filled, wanted));
      // Data that ends before the size in the directory is damage too.
      failed_ = failed_ || count == 0;
      crc_ = libdeflate_crc32(crc_, buffer.data() + filled, count);
      filled += count;
      produced_ += count;
    }
    // Checked only once the last byte is out, so a caller that stops earlier learns nothing of a
    // wrong CRC. An empty item is checked at its first read, against the starting value 0.
    if (produced_ == entry_.size) failed_ = failed_ || crc_ != entry_.crc;
    // After a failure, even the bytes that this call had already put in the buffer are not
    // counted.
    return failed_ ? 0 : filled;
  }

  bool Close() override { return !failed_; }
  bool IsWriting() const override { return false; }
  bool Write(std::string_view) override {
    failed_ = true;
    return false;
  }
  std::uint64_t Position() const override { return produced_; }
  bool Seek(std::uint64_t) override { return false; }
  std::optional<std::uint64_t> Size() const override { return entry_.size; }
  bool Failed() const override { return failed_; }

 private:
  /// Fills `room` from the next of the item's bytes; fewer only when they run out.
  std::size_t ReadPacked(std::span<char> room) {
    // With 10 packed bytes left and room for 4, successive calls give 4, 4, 2 and then 0.
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(room.size(), entry_.compressedSize - consumed_));
    ITWStream& file = *package_.stream_;
    // Seeking before each block makes the result independent of where the package's stream was
    // left. A short read counts as nothing.
    if (count == 0 || !file.Seek(position_) || file.Read(room.first(count)) != count) return 0;
    position_ += count;
    consumed_ += count;
    return count;
  }

  std::size_t ReadStored(std::span<char> room) { return ReadPacked(room); }

  std::size_t Inflate(std::span<char> room) {
    inflater_.next_out = reinterpret_cast<Bytef*>(room.data());
    inflater_.avail_out = static_cast<uInt>(room.size());
    while (inflater_.avail_out > 0) {
      if (inflater_.avail_in == 0) {
        if (!input_) input_ = std::make_unique_for_overwrite<char[]>(kStreamBlockSize);
        const std::size_t count = ReadPacked({input_.get(), kStreamBlockSize});
        inflater_.next_in = reinterpret_cast<Bytef*>(input_.get());
        inflater_.avail_in = static_cast<uInt>(count);
      }
      // Called even when no packed byte is left, since the inflater may still hold output. If it
      // can make no progress it returns Z_BUF_ERROR, which fails the item below.
      const int result = inflate(&inflater_, Z_NO_FLUSH);
      // A deflate stream that ends early gives a short count here; the next round then gives 0,
      // which `Read` takes for damage.
      if (result == Z_STREAM_END) break;
      if (result != Z_OK) {
        failed_ = true;
        break;
      }
    }
    return room.size() - inflater_.avail_out;
  }

  // Must outlive this stream, whose destructor still writes to it.
  ZipReader& package_;
  // Refers into the package's map, whose nodes stay in place.
  const ZipDirectoryEntry& entry_;
  /// In the package's file, of the next packed byte.
  std::uint64_t position_;
  std::uint64_t consumed_ = 0;
  std::uint64_t produced_ = 0;
  std::uint32_t crc_ = 0;
  bool deflated_;
  z_stream inflater_{};
  std::unique_ptr<char[]> input_;
  bool failed_ = false;
};

std::unique_ptr<ZipReader> ZipReader::Open(std::unique_ptr<ITWStream> stream) {
  std::unique_ptr<ZipReader> reader(new ZipReader(std::move(stream)));
  auto directory = ReadZipDirectory(*reader->stream_);
  if (!directory) return nullptr;
  for (ZipDirectoryEntry& entry : directory->entries) {
    // The path has to be made first, because the next line moves the entry away, name included.
    WideString path = FromUtf8(entry.name);
    const auto [item, isNew] = reader->items_.emplace(std::move(path), std::move(entry));
    if (!isNew) return nullptr;
    // A view of the key in the map, which does not move as more items are added.
    reader->paths_.push_back(item->first);
  }
  return reader;
}

ZipReader::~ZipReader() = default;

std::unique_ptr<ITWStream> ZipReader::OpenItem(WideView path) {
  const auto found = items_.find(path);
  if (itemOpen_ || found == items_.end() || !IsReadable(found->second)) return nullptr;
  const auto data = FindZipEntryData(*stream_, found->second);
  return data ? std::make_unique<ItemStream>(*this, found->second, *data) : nullptr;
}

bool ZipReader::WalkItems(zql::PackageAccess::ItemCallback& callback) {
  // Stops at the first item for which the callback returns false, and then returns false itself.
  return std::ranges::all_of(paths_, [&](WideView path) { return callback.OnItem(path); });
}

}  // namespace headless
