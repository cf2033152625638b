/*
 * Adds up the sizes in a ZIP file's directory without unpacking any entry, and gives up on the
 * whole file at the first entry with an unexpected flag.
 */
#include <algorithm>

#include "host/file_system.h"
#include "host/zip_directory.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

constexpr unsigned kDataDescriptorFlag = 0x8;

}  // namespace

std::optional<ZipTotals> GetZipTotals(const LXFile& file) {
  const auto stream = host::Files().OpenRead(file);
  const auto directory = stream ? ReadZipDirectory(*stream) : std::nullopt;
  if (!directory || directory->entriesOnDisk != directory->totalEntries ||
      !std::in_range<std::uint32_t>(directory->totalEntries)) {
    // The range check on the entry count is what keeps the narrowing cast below from losing bits.
    return std::nullopt;
  }
  ZipTotals totals;
  for (const ZipDirectoryEntry& entry : directory->entries) {
    // Flags of 0x8 leave 0 and pass; 0x9 leaves 0x1 and is refused.
    if ((entry.flags & ~kDataDescriptorFlag) != 0) return std::nullopt;
    totals.compressedSize += entry.compressedSize;
    totals.uncompressedSize += entry.size;
  }
  totals.entryCount = static_cast<std::uint32_t>(directory->totalEntries);
  return totals;
}

}  // namespace brod
