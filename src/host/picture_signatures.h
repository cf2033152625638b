#pragma once

// How a file's first bytes tell its kind of picture. The plug-in, which sniffs a file before it
// takes it, and the host, which decodes it to draw it, go by these rules alike, so that a file that
// draws on a page is taken wherever a picture is asked for.

#include <cstddef>
#include <string_view>

namespace picture_signature {

inline constexpr std::string_view kPng{"\x89PNG\r\n\x1A\n"};
inline constexpr std::string_view kGif{"GIF89a"};
inline constexpr std::string_view kOldGif{"GIF87a"};
inline constexpr std::string_view kPdf{"%PDF"};
/// The start-of-image marker.
inline constexpr std::string_view kJpegStart{"\xFF\xD8"};

/// The bytes that the longest of these rules reads.
inline constexpr std::size_t kLongest = kPng.size();

constexpr bool IsPng(std::string_view head) { return head.starts_with(kPng); }
constexpr bool IsGif(std::string_view head) {
  return head.starts_with(kGif) || head.starts_with(kOldGif);
}
constexpr bool IsPdf(std::string_view head) { return head.starts_with(kPdf); }

/// The start-of-image marker and then any marker: an application segment (JFIF, Exif), but just as
/// well tables or a frame header straight away, as several encoders write. A zero after the prefix
/// is no marker.
constexpr bool IsJpeg(std::string_view head) {
  constexpr char kMarkerPrefix = '\xFF';
  return head.size() >= kJpegStart.size() + 2 && head.starts_with(kJpegStart) &&
         head[kJpegStart.size()] == kMarkerPrefix && head[kJpegStart.size() + 1] != '\0';
}

}  // namespace picture_signature
