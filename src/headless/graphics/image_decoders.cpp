/*
 * Turns a picture file's bytes into a reading, or a problem put in words. The file is read up to a
 * size limit, and its first bytes, not its name, choose the JPEG or the PNG decoder. Beside that
 * are helpers that allocate, premultiply and copy surfaces, and a check to run on the first bytes
 * before another thread decodes the rest.
 */
#include "headless/graphics/image_decoders.h"

#include <cstring>

#include "headless/graphics/image_decoding.h"
#include "headless/graphics/picture_colors.h"
#include "headless/graphics/samples.h"
#include "headless/session/texts.h"
#include "host/file_system.h"
#include "host/picture_signatures.h"

namespace headless {
namespace {

constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t{1} << 27;

/// Why a file that does not start as a PNG or a JPEG is not drawn.
std::string ProblemOfKind(std::string_view bytes) {
  if (bytes.empty()) return "the file is empty";
  if (picture_signature::IsGif(bytes)) {
    return "it is a GIF picture, and only PNG and JPEG pictures are drawn";
  }
  return "it is not a PNG or JPEG picture";
}

}  // namespace

SurfacePtr NewDecodingSurface(bool alpha, std::uint32_t width, std::uint32_t height) {
  // Widened before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
  if (std::uint64_t{width} * height > kMaxDecodedPixels) return nullptr;
  return NewImageSurface(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
}

// Works in place and must run only once on a surface, as a second pass would darken translucent
// pixels again. At an alpha of 128, a channel of 200 becomes about 100.
void PremultiplyPixels(cairo_surface_t* surface) {
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    for (std::uint32_t& pixel : SurfaceRow(surface, y)) {
      const std::uint32_t alpha = pixel >> 24;
      if (alpha == kFullSample) continue;
      const auto product = [&](int shift) {
        return Premultiply(pixel >> shift & kFullSample, alpha);
      };
      pixel = PackPixel(product(16), product(8), product(0), alpha);
    }
  }
}

// The copy has the full height, but only the first `rows` are written, which must not exceed that
// height. It has alpha even when `surface` has none.
SurfacePtr KeepRows(cairo_surface_t* surface, int rows) {
  const int width = cairo_image_surface_get_width(surface);
  SurfacePtr kept =
      NewImageSurface(CAIRO_FORMAT_ARGB32, width, cairo_image_surface_get_height(surface));
  if (!kept) return nullptr;
  // The decoders give every pixel that they write an opaque alpha byte, in RGB24 too.
  for (int y = 0; y < rows; ++y) {
    std::memcpy(SurfaceRow(kept.get(), y).data(), SurfaceRow(surface, y).data(),
                sizeof(std::uint32_t) * width);
  }
  return kept;
}

ImageReading DecodeImageFile(const LXFile& file, ImageSize needed, WorkPool* helpers) {
  // An unknown size counts as 0 here, so the read below is given the same limit.
  if (file.Size().value_or(0) > kMaxImageFileSize)
    return {.problem = "the file is too large to be drawn"};
  const auto bytes = host::ReadFile(file, kMaxImageFileSize);
  if (!bytes) {
    std::string reason = host::Service<ErrorState>().TakeSystemReason();
    return {.problem = reason.empty() ? "the file cannot be read" : std::move(reason)};
  }
  return DecodeImageBytes(*bytes, needed, helpers);
}

ImageReading DecodeImageBytes(std::string_view bytes, ImageSize needed, WorkPool* helpers) {
  if (picture_signature::IsJpeg(bytes)) return DecodeJpeg(bytes, needed, helpers);
  if (picture_signature::IsPng(bytes)) return DecodePng(bytes);
  return {.problem = ProblemOfKind(bytes)};
}

// `bytes` may be just the start of the file. False tells `ImageCache::StartDecoding` to give the
// picture to no worker.
bool PrepareToDecodeElsewhere(std::string_view bytes, WorkPool* helpers) {
  if (picture_signature::IsPng(bytes)) return true;
  if (!picture_signature::IsJpeg(bytes)) return false;
  // The markers up to the frame's, which gives the number of components.
  constexpr std::size_t kMarkerSize = 4;
  // Counted from the marker's 0xFF: two bytes of marker, two of length, one of precision, two of
  // height and two of width come before it.
  constexpr std::size_t kComponentsAt = 9;
  constexpr std::uint8_t kGray = 1, kColor = 3, kInks = 4;
  for (std::size_t at = picture_signature::kJpegStart.size(); at + kMarkerSize <= bytes.size();) {
    const auto byte = [&](std::size_t offset) { return static_cast<std::uint8_t>(bytes[offset]); };
    if (byte(at) != 0xFF) return false;
    const std::uint8_t marker = byte(at + 1);
    // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
    const bool isFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      if (at + kComponentsAt >= bytes.size()) return false;
      const std::uint8_t components = byte(at + kComponentsAt);
      // The table of the default press profile is read from the host's files once, and then
      // only read.
      if (components == kInks) PictureColors::PrepareInks(helpers);
      return components == kGray || components == kColor || components == kInks;
    }
    // The length counts its own two bytes but not the marker's, hence the 2: at 20, length bytes
    // 00 10 lead to 38. Even a length of 0 moves on, so the loop ends.
    at += 2 + (std::size_t{byte(at + 2)} << 8 | byte(at + 3));
  }
  return false;
}

}  // namespace headless
