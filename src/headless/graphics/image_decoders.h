#pragma once

#include <optional>
#include <string>

#include "headless/graphics/cairo_support.h"
#include "headless/workers/work_pool.h"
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
  /// An undamaged, upright grey or colour JPEG in sRGB, of the kind that every reader shows alike:
  /// its bytes can stand for its pixels.
  kPlainJpeg,
  kOtherJpeg,
};

struct DecodedImage {
  /// RGB24 when the file has no alpha and was read whole, else ARGB32. In sRGB, and upright.
  SurfacePtr surface;
  /// The size in the file, turned as the picture is shown.
  ImageSize fullSize;
  ImageCoding coding = ImageCoding::kPng;

  ImageSize Size() const {
    return {cairo_image_surface_get_width(surface.get()),
            cairo_image_surface_get_height(surface.get())};
  }
};

struct ImageReading {
  /// Nothing for a file that is unreadable, of another kind or too large, or damaged before its
  /// first row. Of a file that ends early or is damaged further on, the rows that were read, and
  /// transparency below them.
  std::optional<DecodedImage> image;
  /// Why the file could not be read, whole or in part, as a clause: "the file is empty". Empty when
  /// all went well.
  std::string problem;
};

/// The pixels of a PNG or JPEG file, as a colour-managed viewer shows them: turned as the camera
/// says, and converted from the profile that the file carries. A JPEG may come at a half, a
/// quarter or an eighth of its size when that is still at least `needed`; a CMYK one at the
/// fewest eighths that still are, so that its inks are converted no more often than needs be.
/// `helpers` may share that conversion, when the caller's thread is none of theirs.
ImageReading DecodeImageFile(const LXFile& file, ImageSize needed, WorkPool* helpers = nullptr);
/// The same for the bytes of a file, which need not be read on the thread that decodes them.
ImageReading DecodeImageBytes(std::string_view bytes, ImageSize needed,
                              WorkPool* helpers = nullptr);
/// Whether `DecodeImageBytes` of `bytes` may run on another thread, beside other decodings: a PNG,
/// or a JPEG of grey, colours or inks. What decodings of inks share, and read from the host's
/// files, is made first, on the calling thread, which `helpers` may help.
bool PrepareToDecodeElsewhere(std::string_view bytes, WorkPool* helpers = nullptr);

}  // namespace headless
