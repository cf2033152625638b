#pragma once

// How a camera says that its picture is to be turned: the orientation tag of the Exif block that a
// JPEG carries in an APP1 marker, and a PNG in an eXIf chunk.

#include <cstdint>
#include <optional>
#include <string_view>

/// The eight ways of turning and mirroring a picture, by their Exif numbers: in each, the stored
/// rows are turned so that a viewer shows the picture upright.
enum class PictureOrientation : std::uint8_t {
  kUpright = 1,
  kMirrored = 2,
  kUpsideDown = 3,
  kUpsideDownMirrored = 4,
  /// Rows become columns, top to bottom and left to right alike.
  kTransposed = 5,
  /// A quarter turn clockwise.
  kTurnedRight = 6,
  kTransverse = 7,
  /// A quarter turn counterclockwise.
  kTurnedLeft = 8,
};

/// Whether the picture shown is as wide as the stored one is high.
constexpr bool SwapsSides(PictureOrientation orientation) {
  return orientation >= PictureOrientation::kTransposed;
}

/// The marker code of the Exif block.
inline constexpr int kExifMarker = 0xE1;
/// What the payload of an APP1 marker that holds an Exif block starts with.
inline constexpr std::string_view kExifSignature{"Exif\0\0", 6};

/// The type of the PNG chunk that holds an Exif block: the TIFF data alone, without the signature.
inline constexpr std::string_view kExifChunkType{"eXIf"};

/// The orientation of an APP1 payload, signature included. Upright for another kind of block, a
/// damaged one, or a tag with a value outside 1 to 8, as viewers take them.
PictureOrientation ReadExifOrientation(std::string_view payload);
/// The same for the data of an eXIf chunk, which `checksum` follows in the file. Nothing for a
/// chunk that browsers pass over: one with a wrong checksum, or that holds no TIFF data. A PNG's
/// orientation is that of the first eXIf chunk before the image data that is not passed over.
std::optional<PictureOrientation> ReadExifChunkOrientation(std::string_view data,
                                                           std::uint32_t checksum);
