#pragma once

#include <cstdint>
#include <optional>

#include "host/stream.h"

namespace brod {

enum class ImageType { kUnknown = -1, kGif = 0, kPng = 1, kJpeg = 2, kPdf = 3 };

struct PixelSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

/// Tells by the next eight bytes, which it consumes.
ImageType SniffImageType(ITWStream& stream);
ImageType SniffImageFileType(const LXFile& file);

/// The size of a GIF, PNG or JPEG, from its header alone, as a viewer shows it: a JPEG or PNG that
/// its camera stored on its side, as its Exif orientation says, is as wide as it is high in the
/// file. Nothing for other or truncated data, for which callers answer `kAssetUnreadableErr`.
std::optional<PixelSize> ReadImageSize(ITWStream& stream);
std::optional<PixelSize> ReadImageFileDimensions(const LXFile& file);

/// Renames the file to the extension of its content, and `file` with it. True when it did.
bool FixImageFileExtension(LXFile& file);

}  // namespace brod
