#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/lx_time.h"
#include "host/stream.h"

/// One entry of a ZIP file's central directory, with its ZIP64 sizes and offset in place of the
/// plain fields that they stand for.
struct ZipDirectoryEntry {
  std::string name;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  /// The MS-DOS time and date of its last change, as stored.
  std::uint16_t dosTime = 0;
  std::uint16_t dosDate = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  /// From the start of the file.
  std::uint64_t localHeader = 0;
};

struct ZipDirectory {
  /// As the end records give them; the two differ in an archive that spans several disks.
  std::uint64_t entriesOnDisk = 0;
  std::uint64_t totalEntries = 0;
  std::vector<ZipDirectoryEntry> entries;
};

/// The central directory of the ZIP file in `stream`, which must start with a local header, as any
/// ZIP writer makes it: with or without ZIP64 records, and with the end record last in the file
/// (a comment of up to 65,535 bytes may follow it). Nothing when the records cannot be read, are
/// cut short or contradict each other, when they list more entries than a package may hold
/// (`zql::kMostItems`), or when an entry's local header has another name than the directory's or
/// overlaps another entry. Reads every local header, but no entry's data.
std::optional<ZipDirectory> ReadZipDirectory(ITWStream& stream);

/// Where the data of `entry` begins, past its local header; nothing when that header is damaged.
std::optional<std::uint64_t> FindZipEntryData(ITWStream& stream, const ZipDirectoryEntry& entry);

/// The time of the entry's last change, read as a writer of these packages stores it: in UTC, to
/// the even second. Not valid for a date that does not exist.
LXTime ZipEntryTime(const ZipDirectoryEntry& entry);
