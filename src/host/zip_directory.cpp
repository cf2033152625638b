#include "host/zip_directory.h"

#include <algorithm>

#include "host/package_library.h"

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kDirectoryHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndRecordSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint16_t kZip64ExtraField = 0x0001;
constexpr std::string_view kZipMagic = "PK";

constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kDirectoryHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kZip64EndRecordSize = 56;
constexpr std::size_t kZip64LocatorSize = 20;
/// How far from the end of the file an end record may start: its own size and the longest comment.
constexpr std::uint64_t kEndRecordReach = kEndRecordSize + 0xFFFF;
/// A plain field with this value stands for a ZIP64 one.
constexpr std::uint32_t kInZip64 = 0xFFFFFFFF;

/// Little-endian fields of a record, read from bytes that are known to hold them.
class Fields {
 public:
  explicit Fields(std::string_view bytes) : bytes_(bytes) {}

  bool Holds(std::size_t offset, std::size_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::uint64_t Read(std::size_t offset, std::size_t width) const {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) {
      value = (value << 8) | static_cast<unsigned char>(bytes_[offset + i]);
    }
    return value;
  }
  std::uint16_t U16(std::size_t offset) const {
    return static_cast<std::uint16_t>(Read(offset, 2));
  }
  std::uint32_t U32(std::size_t offset) const {
    return static_cast<std::uint32_t>(Read(offset, 4));
  }
  std::uint64_t U64(std::size_t offset) const { return Read(offset, 8); }
  std::string_view Bytes(std::size_t offset, std::size_t count) const {
    return bytes_.substr(offset, count);
  }

 private:
  std::string_view bytes_;
};

std::optional<std::string> ReadAt(ITWStream& stream, std::uint64_t position, std::uint64_t count) {
  const std::uint64_t size = stream.Size().value_or(0);
  if (position > size || count > size - position) return std::nullopt;
  std::string bytes(count, '\0');
  if (!stream.Seek(position) || stream.Read(bytes) != count) return std::nullopt;
  return bytes;
}

/// Where the directory lies and what it holds, by the end records.
struct DirectoryPlace {
  std::uint64_t entriesOnDisk = 0;
  std::uint64_t totalEntries = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
};

/// The last end record whose comment reaches exactly to the end of the file, and its position.
std::optional<std::pair<DirectoryPlace, std::uint64_t>> FindEndRecord(ITWStream& stream) {
  const std::uint64_t size = stream.Size().value_or(0);
  const std::uint64_t reach = std::min(size, kEndRecordReach);
  const auto tail = ReadAt(stream, size - reach, reach);
  if (!tail) return std::nullopt;
  const Fields fields(*tail);
  for (std::size_t comment = 0; comment + kEndRecordSize <= reach; ++comment) {
    const std::size_t at = reach - comment - kEndRecordSize;
    if (fields.U32(at) == kEndRecordSignature && fields.U16(at + 20) == comment) {
      const DirectoryPlace place{fields.U16(at + 8), fields.U16(at + 10), fields.U32(at + 12),
                                 fields.U32(at + 16)};
      return std::pair(place, size - reach + at);
    }
  }
  return std::nullopt;
}

/// A ZIP64 end record, which writers add when a count, size or offset outgrows its plain field,
/// and some writers always.
std::optional<DirectoryPlace> ReadZip64EndRecord(ITWStream& stream, std::uint64_t endRecord) {
  if (endRecord < kZip64LocatorSize) return std::nullopt;
  const auto locator = ReadAt(stream, endRecord - kZip64LocatorSize, kZip64LocatorSize);
  if (!locator || Fields(*locator).U32(0) != kZip64LocatorSignature) return std::nullopt;
  const std::uint64_t position = Fields(*locator).U64(8);
  const auto record = ReadAt(stream, position, kZip64EndRecordSize);
  if (!record || Fields(*record).U32(0) != kZip64EndRecordSignature) return std::nullopt;
  const Fields fields(*record);
  return DirectoryPlace{fields.U64(24), fields.U64(32), fields.U64(40), fields.U64(48)};
}

/// Puts the ZIP64 values of an entry's extra field in place of the plain fields that ask for them.
bool ApplyZip64Fields(const Fields& extra, ZipDirectoryEntry& entry) {
  for (std::size_t at = 0; extra.Holds(at, 4);) {
    const std::uint16_t id = extra.U16(at);
    const std::size_t length = extra.U16(at + 2);
    if (!extra.Holds(at + 4, length)) return false;
    if (id == kZip64ExtraField) {
      std::size_t field = at + 4;
      for (std::uint64_t* value : {&entry.size, &entry.compressedSize, &entry.localHeader}) {
        if (*value != kInZip64) continue;
        if (field + 8 > at + 4 + length) return false;
        *value = extra.U64(field);
        field += 8;
      }
    }
    at += 4 + length;
  }
  return true;
}

/// Whether each entry's local header bears the name that the directory gives it, and no entry's
/// header and data run into the next one's. Without this, many entries could share one stretch of
/// deflated data and unpack it many times over.
bool EntriesLieApart(ITWStream& stream, const std::vector<ZipDirectoryEntry>& entries) {
  std::vector<const ZipDirectoryEntry*> inOrder;
  inOrder.reserve(entries.size());
  for (const ZipDirectoryEntry& entry : entries) inOrder.push_back(&entry);
  std::ranges::sort(inOrder, {}, &ZipDirectoryEntry::localHeader);

  const std::uint64_t size = stream.Size().value_or(0);
  std::uint64_t taken = 0;
  for (const ZipDirectoryEntry* entry : inOrder) {
    if (entry->localHeader < taken) return false;
    const auto header = ReadAt(stream, entry->localHeader, kLocalHeaderSize + entry->name.size());
    if (!header) return false;
    const Fields fields(*header);
    if (fields.U32(0) != kLocalHeaderSignature || fields.U16(26) != entry->name.size() ||
        fields.Bytes(kLocalHeaderSize, entry->name.size()) != entry->name) {
      return false;
    }
    const std::uint64_t data = entry->localHeader + header->size() + fields.U16(28);
    if (data > size || entry->compressedSize > size - data) return false;
    taken = data + entry->compressedSize;
  }
  return true;
}

}  // namespace

std::optional<ZipDirectory> ReadZipDirectory(ITWStream& stream) {
  // What an archive with data in front of it would be read as is left to the reader of that data.
  if (ReadAt(stream, 0, kZipMagic.size()) != kZipMagic) return std::nullopt;
  const auto end = FindEndRecord(stream);
  if (!end) return std::nullopt;
  const DirectoryPlace place = ReadZip64EndRecord(stream, end->second).value_or(end->first);
  // No package holds more, and reading a count far beyond that would take long.
  if (place.totalEntries > zql::kMostItems) return std::nullopt;
  const auto bytes = ReadAt(stream, place.offset, place.size);
  if (!bytes) return std::nullopt;

  ZipDirectory directory{place.entriesOnDisk, place.totalEntries, {}};
  const Fields fields(*bytes);
  std::size_t at = 0;
  for (std::uint64_t index = 0; index < place.totalEntries; ++index) {
    if (!fields.Holds(at, kDirectoryHeaderSize) || fields.U32(at) != kDirectoryHeaderSignature) {
      return std::nullopt;
    }
    const std::size_t nameLength = fields.U16(at + 28);
    const std::size_t extraLength = fields.U16(at + 30);
    const std::size_t commentLength = fields.U16(at + 32);
    const std::size_t name = at + kDirectoryHeaderSize;
    if (!fields.Holds(name, nameLength + extraLength + commentLength)) return std::nullopt;
    ZipDirectoryEntry entry{.name = std::string(fields.Bytes(name, nameLength)),
                            .flags = fields.U16(at + 8),
                            .method = fields.U16(at + 10),
                            .dosTime = fields.U16(at + 12),
                            .dosDate = fields.U16(at + 14),
                            .crc = fields.U32(at + 16),
                            .compressedSize = fields.U32(at + 20),
                            .size = fields.U32(at + 24),
                            .localHeader = fields.U32(at + 42)};
    if (!ApplyZip64Fields(Fields(fields.Bytes(name + nameLength, extraLength)), entry)) {
      return std::nullopt;
    }
    directory.entries.push_back(std::move(entry));
    at = name + nameLength + extraLength + commentLength;
  }
  if (!EntriesLieApart(stream, directory.entries)) return std::nullopt;
  return directory;
}

std::optional<std::uint64_t> FindZipEntryData(ITWStream& stream, const ZipDirectoryEntry& entry) {
  const auto header = ReadAt(stream, entry.localHeader, kLocalHeaderSize);
  if (!header || Fields(*header).U32(0) != kLocalHeaderSignature) return std::nullopt;
  const Fields fields(*header);
  const std::uint64_t data = entry.localHeader + kLocalHeaderSize + fields.U16(26) + fields.U16(28);
  const std::uint64_t size = stream.Size().value_or(0);
  if (data > size || entry.compressedSize > size - data) return std::nullopt;
  return data;
}

LXTime ZipEntryTime(const ZipDirectoryEntry& entry) {
  constexpr int kFirstYear = 1980;
  const auto bits = [](std::uint16_t value, int shift, unsigned mask) {
    return static_cast<int>(value >> shift & mask);
  };
  return LXTime::FromCalendar({.year = kFirstYear + bits(entry.dosDate, 9, 0x7F),
                               .month = bits(entry.dosDate, 5, 0xF),
                               .day = bits(entry.dosDate, 0, 0x1F),
                               .hour = bits(entry.dosTime, 11, 0x1F),
                               .minute = bits(entry.dosTime, 5, 0x3F),
                               .second = 2 * bits(entry.dosTime, 0, 0x1F)});
}
