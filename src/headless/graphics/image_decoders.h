#pragma once

#include <optional>

#include "headless/graphics/cairo_support.h"
#include "host/lx_file.h"

namespace headless {

struct ImageSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

inline constexpr std::size_t kMaxImageFileSize = std::size_t{512} << 20;

enum class ImageCoding {
  kPng,
  /// An undamaged grey or colour JPEG of the kind that every reader shows alike.
  kPlainJpeg,
  kOtherJpeg,
};

struct DecodedImage {
  /// RGB24 when the file has no alpha, else ARGB32.
  SurfacePtr surface;
  /// The size in the file.
  ImageSize fullSize;
  ImageCoding coding = ImageCoding::kPng;

  ImageSize Size() const {
    return {cairo_image_surface_get_width(surface.get()),
            cairo_image_surface_get_height(surface.get())};
  }
};

/// The pixels of a PNG or JPEG file. A JPEG may come at a half, a quarter or an eighth of its size
/// when that is still at least `needed`. Nothing for a file that is unreadable, damaged, of another
/// kind or too large.
std::optional<DecodedImage> DecodeImageFile(const LXFile& file, ImageSize needed);

}  // namespace headless
