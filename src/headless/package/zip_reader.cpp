#include "headless/package/zip_reader.h"

#include <algorithm>
#include <utility>

#include "headless/package/stream_functions.h"

namespace headless {
namespace {

constexpr uLong kEncryptedFlag = 1;

bool IsReadable(const unz_file_info64& info) {
  return (info.flag & kEncryptedFlag) == 0 &&
         (info.compression_method == static_cast<uLong>(zql::Compression::kStored) ||
          info.compression_method == static_cast<uLong>(zql::Compression::kDeflated));
}

}  // namespace

class ZipReader::ItemStream final : public ITWStream {
 public:
  ItemStream(ZipReader& package, std::uint64_t size) : package_(package), size_(size) {
    package_.itemOpen_ = true;
  }
  ~ItemStream() override { Release(); }

  std::size_t Read(std::span<char> buffer) override {
    std::size_t filled = 0;
    while (open_ && !failed_ && filled < buffer.size() && position_ < size_) {
      const auto wanted = static_cast<unsigned>(std::min(buffer.size() - filled, kStreamBlockSize));
      const int count = unzReadCurrentFile(package_.zip_, buffer.data() + filled, wanted);
      // Data that ends before the size in the directory is damage too.
      failed_ = count <= 0;
      if (failed_) break;
      filled += count;
      position_ += count;
    }
    // minizip compares the CRC when the item is closed.
    if (position_ == size_) Release();
    return filled;
  }

  bool Close() override {
    Release();
    return !failed_;
  }

  bool IsWriting() const override { return false; }
  bool Write(std::string_view) override {
    failed_ = true;
    return false;
  }
  std::uint64_t Position() const override { return position_; }
  bool Seek(std::uint64_t) override { return false; }
  std::optional<std::uint64_t> Size() const override { return size_; }
  bool Failed() const override { return failed_; }

 private:
  void Release() {
    if (!std::exchange(open_, false)) return;
    failed_ |= unzCloseCurrentFile(package_.zip_) != UNZ_OK;
    package_.itemOpen_ = false;
  }

  ZipReader& package_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
  bool open_ = true;
  bool failed_ = false;
};

std::unique_ptr<ZipReader> ZipReader::Open(std::unique_ptr<ITWStream> stream) {
  std::unique_ptr<ZipReader> reader(new ZipReader(std::move(stream)));
  return reader->zip_ && reader->ReadDirectory() ? std::move(reader) : nullptr;
}

ZipReader::ZipReader(std::unique_ptr<ITWStream> stream) : stream_(std::move(stream)) {
  zlib_filefunc64_def functions = StreamFunctions(*stream_);
  zip_ = unzOpen2_64("", &functions);
}

ZipReader::~ZipReader() {
  if (zip_) unzClose(zip_);
}

std::unique_ptr<ITWStream> ZipReader::OpenItem(WideView path) {
  const auto found = items_.find(path);
  if (itemOpen_ || found == items_.end()) return nullptr;
  const Item& item = found->second;
  if (!item.readable || unzGoToFilePos64(zip_, &item.position) != UNZ_OK ||
      unzOpenCurrentFile(zip_) != UNZ_OK) {
    return nullptr;
  }
  return std::make_unique<ItemStream>(*this, item.size);
}

bool ZipReader::WalkItems(zql::PackageAccess::ItemCallback& callback) {
  return std::ranges::all_of(paths_, [&](WideView path) { return callback.OnItem(path); });
}

bool ZipReader::ReadDirectory() {
  unz_global_info64 directory{};
  if (unzGetGlobalInfo64(zip_, &directory) != UNZ_OK) return false;
  for (ZPOS64_T index = 0; index < directory.number_entry; ++index) {
    const int moved = index == 0 ? unzGoToFirstFile(zip_) : unzGoToNextFile(zip_);
    if (moved != UNZ_OK || !ReadDirectoryEntry()) return false;
  }
  return true;
}

bool ZipReader::ReadDirectoryEntry() {
  unz_file_info64 info{};
  const auto readHeader = [&](char* name, uLong room) {
    return unzGetCurrentFileInfo64(zip_, &info, name, room, nullptr, 0, nullptr, 0) == UNZ_OK;
  };
  if (!readHeader(nullptr, 0)) return false;
  std::string name(info.size_filename, '\0');
  if (!readHeader(name.data(), name.size())) return false;

  Item item{.size = info.uncompressed_size, .readable = IsReadable(info)};
  if (unzGetFilePos64(zip_, &item.position) != UNZ_OK) return false;
  const auto [entry, isNew] = items_.emplace(FromUtf8(name), item);
  paths_.push_back(entry->first);
  return isNew;
}

}  // namespace headless
