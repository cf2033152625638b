#include <boost/endian/arithmetic.hpp>

#include <algorithm>
#include <cstring>

#include "host/file_system.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

using Uint16 = boost::endian::little_uint16_t;
using Uint32 = boost::endian::little_uint32_t;

// Both records are laid out as in the file.

struct ZipEndRecord {
  static constexpr std::uint32_t kSignature = 0x06054b50;

  Uint32 signature;
  Uint16 disk;
  Uint16 directoryDisk;
  Uint16 entriesOnDisk;
  Uint16 totalEntries;
  Uint32 directorySize;
  Uint32 directoryOffset;
  Uint16 commentLength;
};

struct DirectoryHeader {
  static constexpr std::uint32_t kSignature = 0x02014b50;

  Uint32 signature;
  Uint16 versionMadeBy;
  Uint16 versionNeeded;
  Uint16 flags;
  Uint16 method;
  Uint16 time;
  Uint16 date;
  Uint32 crc;
  Uint32 compressedSize;
  Uint32 uncompressedSize;
  Uint16 nameLength;
  Uint16 extraLength;
  Uint16 commentLength;
  Uint16 firstDisk;
  Uint16 internalAttributes;
  Uint32 externalAttributes;
  Uint32 localHeaderOffset;
};

constexpr std::string_view kZipMagic = "PK";
constexpr std::uint64_t kEndRecordReach = 65535;
constexpr unsigned kDataDescriptorFlag = 0x8;

std::optional<std::string> ReadAt(ITWStream& stream, std::uint64_t position, std::size_t count) {
  std::string bytes(count, '\0');
  if (!stream.Seek(position) || stream.Read(bytes) != count) return std::nullopt;
  return bytes;
}

template <class Record>
Record Decode(const char* bytes) {
  Record record;
  std::memcpy(&record, bytes, sizeof record);
  return record;
}

/// The last record whose comment reaches exactly to the end of the file.
std::optional<ZipEndRecord> FindZipEndRecord(ITWStream& stream) {
  if (ReadAt(stream, 0, kZipMagic.size()) != kZipMagic) return std::nullopt;
  const std::uint64_t size = stream.Size().value_or(0);
  const std::size_t reach = std::min(size, kEndRecordReach);
  const auto tail = ReadAt(stream, size - reach, reach);
  if (!tail) return std::nullopt;

  for (std::size_t comment = 0; comment + sizeof(ZipEndRecord) <= reach; ++comment) {
    const auto record = Decode<ZipEndRecord>(&(*tail)[reach - comment - sizeof(ZipEndRecord)]);
    if (record.signature == ZipEndRecord::kSignature && record.commentLength == comment) {
      return record;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ZipTotals> GetZipTotals(const LXFile& file) {
  const auto stream = host::Files().OpenRead(file);
  const auto end = stream ? FindZipEndRecord(*stream) : std::nullopt;
  if (!end || end->entriesOnDisk != end->totalEntries) return std::nullopt;

  ZipTotals totals;
  std::uint64_t position = end->directoryOffset;
  for (; totals.entryCount < end->totalEntries; ++totals.entryCount) {
    const auto bytes = ReadAt(*stream, position, sizeof(DirectoryHeader));
    if (!bytes) return std::nullopt;
    const auto header = Decode<DirectoryHeader>(bytes->data());
    if (header.signature != DirectoryHeader::kSignature) return std::nullopt;
    if ((header.flags & ~kDataDescriptorFlag) != 0) return std::nullopt;
    totals.compressedSize += header.compressedSize;
    totals.uncompressedSize += header.uncompressedSize;
    position += sizeof header + header.nameLength + header.extraLength + header.commentLength;
  }
  return totals;
}

}  // namespace brod
