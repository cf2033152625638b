#include "headless/pdf/pdf_picture.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "headless/graphics/huge_pages.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/raster_image.h"
#include "host/scope.h"

namespace headless {
namespace {

/// Memory for scaled pixels that is kept for the next picture, so that its pages need not be
/// faulted in again, up to this much in all. Pictures larger than that get memory of their own.
constexpr std::size_t kMostKeptBytes = std::size_t{64} << 20;

struct PixelMemory {
  std::unique_ptr<unsigned char[]> bytes;
  std::size_t size = 0;
};

/// The memory that no picture uses now, for any thread to take.
class KeptMemory {
 public:
  /// At least `size` bytes; none when there is no room.
  PixelMemory Take(std::size_t size) {
    {
      const std::lock_guard lock(mutex_);
      const auto fits =
          std::ranges::find_if(free_, [&](const auto& kept) { return kept.size >= size; });
      if (fits != free_.end()) {
        PixelMemory taken = std::move(*fits);
        free_.erase(fits);
        keptBytes_ -= taken.size;
        return taken;
      }
    }
    PixelMemory made{std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size]),
                     size};
    if (!made.bytes) return {};
    PreferHugePages({made.bytes.get(), size});
    return made;
  }

  void GiveBack(PixelMemory memory) {
    const std::lock_guard lock(mutex_);
    if (!memory.bytes || keptBytes_ + memory.size > kMostKeptBytes) return;
    keptBytes_ += memory.size;
    free_.push_back(std::move(memory));
  }

 private:
  std::mutex mutex_;
  std::vector<PixelMemory> free_;
  std::size_t keptBytes_ = 0;
};

KeptMemory& Kept() {
  static KeptMemory kept;
  return kept;
}

/// Pixels of a surface at another size, as `ScaleSurface` makes them, in kept memory that goes
/// back when they do.
class ScaledPixels : Pinned {
 public:
  ScaledPixels(cairo_surface_t* source, ImageSize size) {
    const cairo_format_t format = cairo_image_surface_get_format(source);
    const int stride = cairo_format_stride_for_width(format, size.width);
    if (stride <= 0 || size.height > kMaxSurfaceSide) return;
    const std::size_t bytes = std::size_t(stride) * size.height;
    memory_ = Kept().Take(bytes);
    if (!memory_.bytes) return;
    // As a new surface starts: the filter's edge and any transparency are painted over it.
    std::memset(memory_.bytes.get(), 0, bytes);
    surface_ = OwnSurface(cairo_image_surface_create_for_data(memory_.bytes.get(), format,
                                                              size.width, size.height, stride));
    if (surface_ && !PaintScaled(source, surface_.get(), CAIRO_FILTER_BILINEAR)) surface_.reset();
  }
  ~ScaledPixels() {
    surface_.reset();
    Kept().GiveBack(std::move(memory_));
  }

  /// Null when there was no room for them.
  cairo_surface_t* Surface() const { return surface_.get(); }

 private:
  PixelMemory memory_;
  SurfacePtr surface_;
};

SurfacePtr CopyOf(cairo_surface_t* pixels) {
  SurfacePtr copy =
      NewImageSurface(cairo_image_surface_get_format(pixels), cairo_image_surface_get_width(pixels),
                      cairo_image_surface_get_height(pixels));
  RequireRoom(copy != nullptr);
  cairo_surface_flush(copy.get());
  std::memcpy(
      cairo_image_surface_get_data(copy.get()), cairo_image_surface_get_data(pixels),
      std::size_t(cairo_image_surface_get_stride(pixels)) * cairo_image_surface_get_height(pixels));
  cairo_surface_mark_dirty(copy.get());
  return copy;
}

/// The JPEG of an opaque photograph; nothing for what must lose nothing.
std::optional<std::string> JpegIfPhotograph(cairo_surface_t* pixels, ImageCoding origin,
                                            std::uint32_t quality) {
  if (!IsOpaque(pixels)) return std::nullopt;
  const auto image = RasterImage::CreateRgb(cairo_image_surface_get_width(pixels),
                                            cairo_image_surface_get_height(pixels), false);
  RequireRoom(image != nullptr);
  image->CopyFrom(pixels);
  if (origin == ImageCoding::kPng && !image->IsSmooth()) return std::nullopt;
  MemoryStream stream;
  RequireRoom(EncodeRgbAsJpeg(image, quality, stream));
  return stream.Bytes();
}

}  // namespace

void RequireRoom(bool done) {
  if (!done) throw VXL_NT_MT::CVXLError(GraphicsError::kOutOfMemory, "no room for a picture");
}

void AttachMimeData(cairo_surface_t* surface, const char* mimeType, std::string bytes) {
  using Bytes = std::string;
  auto owned = std::make_unique<Bytes>(std::move(bytes));
  const auto dispose = [](void* kept) { delete static_cast<Bytes*>(kept); };
  const auto* data = reinterpret_cast<const unsigned char*>(owned->data());
  RequireRoom(cairo_surface_set_mime_data(surface, mimeType, data, owned->size(), dispose,
                                          owned.get()) == CAIRO_STATUS_SUCCESS);
  static_cast<void>(owned.release());
}

std::string PdfPictureName(const LXFile& file, ImageSize size) {
  return fmt::format("{}x{} {}", size.width, size.height, file.Native());
}

SurfacePtr PdfPictureOf(const DecodedImage& decoded, ImageSize needed, const LXFile& canonical,
                        std::uint32_t quality, const FileBytes& fileBytes) {
  const ImageSize size{std::min(needed.width, decoded.fullSize.width),
                       std::min(needed.height, decoded.fullSize.height)};
  const bool passes = size == decoded.fullSize && decoded.coding == ImageCoding::kPlainJpeg;
  std::optional<std::string> jpeg = passes ? fileBytes() : std::nullopt;
  std::optional<ScaledPixels> scaled;
  cairo_surface_t* pixels = decoded.surface.get();
  if (!jpeg) {
    if (size != decoded.Size()) pixels = scaled.emplace(pixels, size).Surface();
    RequireRoom(pixels != nullptr);
    jpeg = JpegIfPhotograph(pixels, decoded.coding, quality);
  }
  // Cairo reads no pixels of an opaque surface that carries a JPEG, and stores the JPEG's own size,
  // so such a surface is one pixel, stretched over the picture's place as the whole picture would
  // be. Cairo copies the pixels of a surface that it still holds when it goes, which for a whole
  // picture cost as much as drawing the page. The cache's own surface must not carry this PDF's
  // data.
  SurfacePtr surface;
  if (jpeg && cairo_image_surface_get_format(pixels) == CAIRO_FORMAT_RGB24) {
    surface = NewImageSurface(CAIRO_FORMAT_RGB24, 1, 1);
    RequireRoom(surface != nullptr);
  } else {
    surface = CopyOf(pixels);
  }
  if (jpeg) AttachMimeData(surface.get(), CAIRO_MIME_TYPE_JPEG, std::move(*jpeg));
  AttachMimeData(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID, PdfPictureName(canonical, size));
  return surface;
}

}  // namespace headless
