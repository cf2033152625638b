#include "shared/image_files.h"

#include <array>

#include "host/file_system.h"
#include "host/picture_orientation.h"
#include "host/picture_signatures.h"
#include "host/stream_transfer.h"
#include "shared/word_table.h"

namespace brod {
namespace {

/// libpng refuses a file with a longer chunk of anything but image data.
constexpr std::uint32_t kLongestPngChunk = 8'000'000;

constexpr Word<ImageType> kExtensions[] = {
    {u"gif", ImageType::kGif},
    {u"png", ImageType::kPng},
    {u"jpg", ImageType::kJpeg},
    {u"pdf", ImageType::kPdf},
};

namespace marker {

constexpr std::uint32_t kPrefix = 0xFF;
constexpr std::uint32_t kEndOfImage = 0xD9;
constexpr std::uint32_t kStartOfScan = 0xDA;

bool HasNoLength(std::uint32_t code) { return code == 0x01 || (code >= 0xD0 && code <= 0xD7); }
bool IsStartOfFrame(std::uint32_t code) {
  return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

}  // namespace marker

template <class Unsigned>
std::optional<std::uint32_t> ReadBigEndian(ITWStream& stream) {
  const auto bytes = ReadBytes(stream, sizeof(Unsigned));
  if (!bytes) return std::nullopt;
  std::uint32_t value = 0;
  for (const char byte : *bytes) value = value << 8 | static_cast<unsigned char>(byte);
  return value;
}

bool Skip(ITWStream& stream, std::uint64_t count) { return stream.Seek(stream.Position() + count); }

std::optional<PixelSize> SizeOf(std::optional<std::uint32_t> width,
                                std::optional<std::uint32_t> height) {
  if (!width || !height) return std::nullopt;
  return PixelSize{*width, *height};
}

std::optional<PixelSize> ReadGifSize(ITWStream& stream) {
  if (!Skip(stream, picture_signature::kGif.size())) return std::nullopt;
  const auto width = ReadInteger<std::uint16_t>(stream);
  return SizeOf(width, ReadInteger<std::uint16_t>(stream));
}

/// As a viewer shows the picture: a camera's picture may be stored on its side.
std::optional<PixelSize> Turned(std::optional<PixelSize> size, PictureOrientation orientation) {
  if (size && SwapsSides(orientation)) std::swap(size->width, size->height);
  return size;
}

std::optional<PictureOrientation> ReadPngOrientation(ITWStream& stream, std::uint32_t length) {
  if (length > kLongestPngChunk) return std::nullopt;
  const auto data = ReadBytes(stream, length);
  const auto checksum = ReadBigEndian<std::uint32_t>(stream);
  if (!data || !checksum) return std::nullopt;
  return ReadExifChunkOrientation(*data, *checksum);
}

/// An Exif block after the image data turns nothing: browsers show the picture as it is stored.
std::optional<PixelSize> ReadPngSize(ITWStream& stream) {
  constexpr std::uint64_t kTypeSize = 4;
  constexpr std::uint64_t kCrcSize = 4;
  std::optional<PixelSize> size;
  for (bool more = Skip(stream, picture_signature::kPng.size()); more;) {
    const auto length = ReadBigEndian<std::uint32_t>(stream);
    const auto type = ReadBytes(stream, kTypeSize);
    if (!length || !type || type == "IEND" || (type == "IDAT" && size)) break;
    const std::uint64_t next = stream.Position() + *length + kCrcSize;
    if (type == "IHDR" && !size) {
      const auto width = ReadBigEndian<std::uint32_t>(stream);
      size = SizeOf(width, ReadBigEndian<std::uint32_t>(stream));
      if (!size) break;
    } else if (type == kExifChunkType && size) {
      if (const auto orientation = ReadPngOrientation(stream, *length)) {
        return Turned(size, *orientation);
      }
    }
    more = stream.Seek(next);
  }
  return size;
}

std::optional<std::uint32_t> ReadJpegMarker(ITWStream& stream) {
  bool afterPrefix = false;
  while (const auto byte = ReadBigEndian<std::uint8_t>(stream)) {
    if (afterPrefix && *byte != marker::kPrefix) return byte;
    afterPrefix = *byte == marker::kPrefix;
  }
  return std::nullopt;
}

std::optional<PixelSize> ReadJpegSize(ITWStream& stream) {
  constexpr std::uint32_t kLengthSize = 2;
  constexpr std::uint64_t kPrecisionSize = 1;
  constexpr std::uint64_t kSidesSize = 4;
  std::optional<PixelSize> stored;
  std::optional<PictureOrientation> orientation;
  const auto shown = [&] {
    return Turned(stored, orientation.value_or(PictureOrientation::kUpright));
  };
  // The decoder takes the orientation from any marker before the image data, so the search goes
  // on past the frame's header until the first scan.
  for (std::uint64_t skipped = picture_signature::kJpegStart.size(); Skip(stream, skipped);) {
    const auto code = ReadJpegMarker(stream);
    if (!code || *code == marker::kEndOfImage || *code == marker::kStartOfScan) break;
    skipped = 0;
    if (marker::HasNoLength(*code)) continue;

    const auto length = ReadBigEndian<std::uint16_t>(stream);
    if (!length || *length < kLengthSize) break;
    skipped = *length - kLengthSize;
    if (marker::IsStartOfFrame(*code) && !stored) {
      if (!Skip(stream, kPrecisionSize)) break;
      const auto height = ReadBigEndian<std::uint16_t>(stream);
      stored = SizeOf(ReadBigEndian<std::uint16_t>(stream), height);
      // A file that the host is still making is a picture of its own, which has no Exif block;
      // reading on would wait for it to be encoded.
      if (!stored || orientation || stream.IsBeingWritten() ||
          skipped < kPrecisionSize + kSidesSize) {
        return shown();
      }
      skipped -= kPrecisionSize + kSidesSize;
    } else if (*code == kExifMarker && !orientation) {
      // The first Exif block counts, as in every viewer.
      const auto payload = ReadBytes(stream, skipped);
      if (!payload) break;
      if (payload->starts_with(kExifSignature)) orientation = ReadExifOrientation(*payload);
      if (orientation && stored) return shown();
      skipped = 0;
    }
  }
  return shown();
}

}  // namespace

ImageType SniffImageType(ITWStream& stream) {
  namespace signature = picture_signature;
  std::array<char, signature::kLongest> buffer{};
  const std::string_view head(buffer.data(), stream.Read(buffer));
  if (signature::IsPng(head)) return ImageType::kPng;
  if (signature::IsJpeg(head)) return ImageType::kJpeg;
  if (signature::IsGif(head)) return ImageType::kGif;
  return signature::IsPdf(head) ? ImageType::kPdf : ImageType::kUnknown;
}

ImageType SniffImageFileType(const LXFile& file) {
  const auto stream = host::Files().OpenRead(file);
  return stream ? SniffImageType(*stream) : ImageType::kUnknown;
}

std::optional<PixelSize> ReadImageSize(ITWStream& stream) {
  const std::uint64_t start = stream.Position();
  const ImageType type = SniffImageType(stream);
  if (!stream.Seek(start)) return std::nullopt;
  switch (type) {
    case ImageType::kGif:
      return ReadGifSize(stream);
    case ImageType::kPng:
      return ReadPngSize(stream);
    case ImageType::kJpeg:
      return ReadJpegSize(stream);
    default:
      return std::nullopt;
  }
}

std::optional<PixelSize> ReadImageFileDimensions(const LXFile& file) {
  const auto stream = host::Files().OpenRead(file);
  return stream ? ReadImageSize(*stream) : std::nullopt;
}

bool FixImageFileExtension(LXFile& file) {
  const WideView extension = FindWord(kExtensions, SniffImageFileType(file));
  if (extension.empty() || extension == file.Extension()) return false;
  const LXFile renamed = file.WithExtension(extension);
  if (!host::Files().Rename(file, renamed)) return false;
  file = renamed;
  return true;
}

}  // namespace brod
