/*
 * Finds the orientation tag in the first directory of a TIFF block. Both entry points strip or
 * check what wraps the block and then share one walk over the directory. Reads outside the block
 * give zero, so a truncated one ends as upright without bounds checks in the walk.
 */
#include "host/picture_orientation.h"

#include <zlib.h>

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kTiffHeaderSize = 8;
constexpr std::size_t kEntrySize = 12;
constexpr std::size_t kEntryCountSize = 2;

/// The numbers of a TIFF block, in the byte order that its header names.
class TiffReader {
 public:
  explicit TiffReader(std::string_view tiff) : tiff_(tiff), bigEndian_(tiff.starts_with("MM")) {}

  bool HasHeader() const {
    return tiff_.size() >= kTiffHeaderSize && (tiff_.starts_with("MM") || tiff_.starts_with("II"));
  }
  /// Zero beyond the end, which no valid field is.
  std::uint32_t Read(std::size_t at, std::size_t size) const {
    // Testing `at` first keeps the subtraction from wrapping, as offsets come from the file.
    if (at > tiff_.size() || size > tiff_.size() - at) return 0;
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < size; ++index) {
      // Takes the most significant byte first: 0x0112 is stored as 01 12 under "MM" and as 12 01
      // under "II".
      const auto byte =
          static_cast<unsigned char>(tiff_[bigEndian_ ? at + index : at + size - 1 - index]);
      value = value << 8 | byte;
    }
    return value;
  }

 private:
  std::string_view tiff_;
  bool bigEndian_;
};

/// Upright for a block without its header.
PictureOrientation ReadTiffOrientation(const TiffReader& tiff) {
  if (!tiff.HasHeader()) return PictureOrientation::kUpright;
  const std::size_t directory = tiff.Read(4, 4);
  const std::uint32_t count = tiff.Read(directory, kEntryCountSize);
  for (std::uint32_t index = 0; index < count; ++index) {
    // With the directory at 8, the entries start at 10, 22, 34 and so on.
    const std::size_t entry = directory + kEntryCountSize + index * kEntrySize;
    if (tiff.Read(entry, 2) != kOrientationTag) continue;
    if (tiff.Read(entry + 2, 2) != kShortType) break;
    // A short fills the first two of the field's four bytes; reading all four under "MM" would
    // turn 6 into 0x00060000.
    const std::uint32_t value = tiff.Read(entry + 8, 2);
    if (value < 1 || value > 8) break;
    return static_cast<PictureOrientation>(value);
  }
  return PictureOrientation::kUpright;
}

uLong Checksum(uLong checksum, std::string_view bytes) {
  return crc32(checksum, reinterpret_cast<const Bytef*>(bytes.data()),
               static_cast<uInt>(bytes.size()));
}

}  // namespace

PictureOrientation ReadExifOrientation(std::string_view payload) {
  if (!payload.starts_with(kExifSignature)) return PictureOrientation::kUpright;
  return ReadTiffOrientation(TiffReader(payload.substr(kExifSignature.size())));
}

std::optional<PictureOrientation> ReadExifChunkOrientation(std::string_view data,
                                                           std::uint32_t checksum) {
  // A PNG checksum covers the chunk's type as well as its data, so the type is fed in first.
  if (Checksum(Checksum(0, kExifChunkType), data) != checksum) return std::nullopt;
  const TiffReader tiff(data);
  // Checked here too, since `ReadTiffOrientation` would answer upright and hide that the chunk is
  // to be passed over.
  if (!tiff.HasHeader()) return std::nullopt;
  return ReadTiffOrientation(tiff);
}
