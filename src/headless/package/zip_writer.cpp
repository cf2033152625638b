/*
 * Each entry is announced to minizip, its bytes go directly to the stream, and minizip is then
 * told their size and CRC-32. The compressed sizes are collected on the way and patched into both
 * headers after the directory is written. Entries come strictly one after another, and a failure
 * anywhere marks the whole package as failed for good.
 */
#include "headless/package/zip_writer.h"

#include <libdeflate.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "headless/package/deflater.h"
#include "headless/package/stream_functions.h"
#include "host/file_system.h"
#include "host/stream_transfer.h"

namespace headless {
namespace {

// In plain ZIP these two values already mean "see the ZIP64 record".
constexpr std::uint64_t kSizeLimit = 0xFFFFFFFF;
constexpr std::size_t kLongestName = 0xFFFF;

// The fixed part of a directory header, which the entry's name follows.
constexpr std::uint64_t kDirectoryHeaderSize = 46;
constexpr std::uint64_t kEndRecordSize = 22;
// Where the two headers of an entry have its compressed size.
constexpr std::uint64_t kLocalSizeField = 18;
constexpr std::uint64_t kDirectorySizeField = 20;

// Unpacking tools take the names of a package made on Unix as they are, not as an MS-DOS code page.
constexpr uLong kMadeOnUnix = 0x0314;
// The upper half of the external attributes holds the Unix mode.
constexpr uLong kUnixModeShift = 16;
constexpr uLong kFileMode = S_IFREG | 0644;
constexpr uLong kFolderMode = S_IFDIR | 0755;

constexpr CalendarTime kEarliestZipTime{.year = 1980, .month = 1, .day = 1};
// ZIP keeps the year in seven bits counted from 1980, and 1980 + 127 = 2107.
constexpr int kLastZipYear = 2107;

tm_zip ToZipTime(LXTime time) {
  CalendarTime date = time.ToCalendar().value_or(kEarliestZipTime);
  // A time out of range is replaced as a whole, not just in its year.
  if (date.year < kEarliestZipTime.year || date.year > kLastZipYear) date = kEarliestZipTime;
  tm_zip result{};
  result.tm_year = date.year;
  result.tm_mon = date.month - 1;
  result.tm_mday = date.day;
  result.tm_hour = date.hour;
  result.tm_min = date.minute;
  result.tm_sec = date.second;
  return result;
}

// minizip takes the name as a C string, so a NUL would cut it short, while `directorySize_` counts
// its full length.
bool IsEntryName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestName && name.find('\0') == std::string_view::npos;
}

/// Writes the local header, and leaves the stream where the entry's bytes belong.
bool BeginEntry(zipFile zip, const std::string& name, const zql::EntryInfo& info) {
  const zip_fileinfo header{.tmz_date = ToZipTime(info.modified),
                            .external_fa = (name.ends_with('/') ? kFolderMode : kFileMode)
                                           << kUnixModeShift};
  // A raw entry is not deflated by minizip, which only turns the level into flags: none for this.
  constexpr int kRaw = 1;
  return zipOpenNewFileInZip4(zip, name.c_str(), &header, nullptr, 0, nullptr, 0, nullptr,
                              static_cast<int>(info.method), Z_DEFAULT_COMPRESSION, kRaw,
                              -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                              kMadeOnUnix, 0) == ZIP_OK;
}

}  // namespace

// The open entry: bytes pass through the deflater, if the method asks for one, and then through
// `Store` to the package's stream. It keeps no failure of its own but reports each to the package,
// which must outlive it.
class ZipWriter::Entry final : public ITWStream {
 public:
  Entry(ZipWriter& package, const zql::EntryInfo& info)
      : package_(package), known_(info.digests), crc_(known_ ? known_->crc32 : 0) {
    package_.entryOpen_ = true;
    if (info.method == zql::Compression::kDeflated) {
      deflater_.emplace([this](std::string_view bytes) { return Store(bytes); });
    }
  }
  // An entry destroyed without `Close` fails the package.
  ~Entry() override { package_.Check(closed_); }

  bool Write(std::string_view bytes) override {
    size_ += bytes.size();
    // With a known size of 10, the eleventh byte fails at once, while a shortfall shows only in
    // `Close`.
    if (!package_.Check(!closed_ && size_ < kSizeLimit && size_ <= KnownSize())) return false;
    // An empty view may hold a null pointer, for which libdeflate returns its starting value, and
    // the sum so far would be lost.
    if (bytes.empty()) return true;
    // Several times as fast as zlib's, which took a tenth of the time for a large video.
    if (!known_) crc_ = libdeflate_crc32(crc_, bytes.data(), bytes.size());
    return deflater_ ? package_.Check(deflater_->Write(bytes)) : Store(bytes);
  }

  bool Close() override {
    // A repeated call does no work and only reports how the package stands.
    if (std::exchange(closed_, true) || Failed()) return !Failed();
    package_.entryOpen_ = false;
    // Other bytes than those that the CRC-32 was given for.
    if (known_ && !package_.Check(size_ == known_->size)) return false;
    // The deflater still holds output, which must reach the file before minizip ends the entry.
    if (deflater_ && !package_.Check(deflater_->Finish())) return false;
    return package_.Check(zipCloseFileInZipRaw64(package_.zip_, size_, crc_) == ZIP_OK);
  }

  bool IsWriting() const override { return true; }
  std::size_t Read(std::span<char>) override {
    package_.Check(false);
    return 0;
  }
  std::uint64_t Position() const override { return size_; }
  bool Seek(std::uint64_t) override { return false; }
  std::optional<std::uint64_t> Size() const override { return size_; }
  bool Failed() const override { return package_.failed_; }

 private:
  // Without digests this is the general limit, which `Write` applies anyway.
  std::uint64_t KnownSize() const { return known_ ? known_->size : kSizeLimit; }
  bool Store(std::string_view bytes) {
    // The last correction is this entry's, since no other can be added while it is open.
    package_.corrections_.back().compressedSize += bytes.size();
    return package_.Check(package_.stream_->Write(bytes) && package_.FitsPlainZip());
  }

  ZipWriter& package_;
  std::optional<FileDigests> known_;
  std::optional<Deflater> deflater_;
  std::uint64_t size_ = 0;
  std::uint32_t crc_;
  bool closed_ = false;
};

ZipWriter::ZipWriter(const LXFile& file)
    : draft_(file), stream_(host::Files().OpenWrite(draft_.Path())) {
  if (stream_) {
    // minizip copies this table, so it may be local; the stream behind it has to stay.
    zlib_filefunc64_def functions = StreamFunctions(*stream_);
    zip_ = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
  }
  failed_ = !zip_;
}

ZipWriter::~ZipWriter() {
  // Only for a package that was never closed. The stream is still there, as members are destroyed
  // after this body.
  if (zip_) zipClose(zip_, nullptr);
}

std::unique_ptr<ITWStream> ZipWriter::AddEntry(WideView path, const zql::EntryInfo& info) {
  const std::string name = ToUtf8(path);
  // The name is recorded only if the other conditions hold. A bad or repeated name fails the whole
  // package, not just this entry.
  if (!Check(zip_ && !entryOpen_ && IsEntryName(name) && names_.insert(name).second)) {
    return nullptr;
  }
  // Taken before the header is written, which moves the stream on. If the first entry is "a.txt",
  // its directory header takes 46 + 5 = 51 bytes, so the second entry's starts at 51 and has its
  // compressed size at 51 + 20 = 71.
  corrections_.push_back({.localHeader = stream_->Position(), .directoryHeader = directorySize_});
  directorySize_ += kDirectoryHeaderSize + name.size();
  if (!Check(BeginEntry(zip_, name, info) && FitsPlainZip())) return nullptr;
  return std::make_unique<Entry>(*this, info);
}

bool ZipWriter::Close() {
  // An entry still open makes this fail, though the directory is written. Later calls find `zip_`
  // null and only report, so `Commit` may follow an explicit `Close`.
  if (zip_) Check(WriteDirectory() && stream_->Close() && !entryOpen_);
  return !failed_;
}

bool ZipWriter::WriteDirectory() {
  // The directory will start here, so the position must be read before `zipClose` writes it.
  const std::uint64_t directory = stream_->Position();
  // Set to null whatever the outcome, so that the destructor does not close it again.
  if (zipClose(std::exchange(zip_, nullptr), nullptr) != ZIP_OK) return false;
  return std::ranges::all_of(corrections_, [&](const SizeCorrection& entry) {
    return CorrectSizeAt(entry.localHeader + kLocalSizeField, entry.compressedSize) &&
           CorrectSizeAt(directory + entry.directoryHeader + kDirectorySizeField,
                         entry.compressedSize);
  });
}

bool ZipWriter::CorrectSizeAt(std::uint64_t position, std::uint64_t size) {
  if (!stream_->Seek(position)) return false;
  // The cast loses nothing: `FitsPlainZip` has kept the whole file below the 32-bit limit.
  WriteInteger(*stream_, static_cast<std::uint32_t>(size));
  return !stream_->Failed();
}

bool ZipWriter::FitsPlainZip() const {
  // Counts the closing records in advance: at position 1000, with "a.txt" as the only entry, the
  // package would end at 1000 + 51 + 22 = 1073.
  return names_.size() <= zql::kMostItems &&
         stream_->Position() + directorySize_ + kEndRecordSize < kSizeLimit;
}

bool ZipWriter::Check(bool succeeded) {
  // Asks the stream as well, because minizip is not told of failed writes. If the stream could not
  // be opened, `failed_` is already set and the null pointer is never reached.
  failed_ = failed_ || !succeeded || stream_->Failed();
  return !failed_;
}

}  // namespace headless
