#include "headless/pdf/pdf_images.h"

#include <fmt/core.h>

#include <algorithm>

#include "headless/graphics/image_cache.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/raster_image.h"
#include "host/file_system.h"
#include "host/view_port.h"

namespace headless {
namespace {

/// How many times the pixels of a placed picture a colour glyph gets along each side: type is
/// looked at closer than pictures are, and stands beside type that is sharp at every size.
constexpr double kGlyphSharpness = 2;

/// On the scale of `EncodeJpeg`.
constexpr std::pair<PDFImageQuality, std::uint32_t> kJpegQualities[] = {
    {PDFImageQuality::kMaximum, 8},
    {PDFImageQuality::kHigh, 6},
    {PDFImageQuality::kMedium, 3},
    {PDFImageQuality::kLow, 1},
};

std::uint32_t JpegQualityFor(PDFImageQuality wanted) {
  for (const auto& [quality, level] : kJpegQualities) {
    if (quality == wanted) return level;
  }
  return 0;
}

void Require(bool done) {
  if (!done) throw VXL_NT_MT::CVXLError(GraphicsError::kOutOfMemory, "no room for a picture");
}

std::string NameOf(const LXFile& file, ImageSize size) {
  return fmt::format("{}x{} {}", size.width, size.height, file.Native());
}

void Attach(cairo_surface_t* surface, const char* mimeType, std::string bytes) {
  using Bytes = std::string;
  auto owned = std::make_unique<Bytes>(std::move(bytes));
  const auto dispose = [](void* kept) { delete static_cast<Bytes*>(kept); };
  const auto* data = reinterpret_cast<const unsigned char*>(owned->data());
  Require(cairo_surface_set_mime_data(surface, mimeType, data, owned->size(), dispose,
                                      owned.get()) == CAIRO_STATUS_SUCCESS);
  static_cast<void>(owned.release());
}

std::string JpegOf(const std::shared_ptr<RasterImage>& image, std::uint32_t quality) {
  MemoryStream stream;
  Require(EncodeRgbAsJpeg(image, quality, stream));
  return stream.Bytes();
}

/// Cairo stores the JPEG that a surface carries in place of its pixels.
void CompressIfPhotograph(cairo_surface_t* surface, ImageCoding origin, std::uint32_t quality) {
  if (!IsOpaque(surface)) return;
  const auto image = RasterImage::CreateRgb(cairo_image_surface_get_width(surface),
                                            cairo_image_surface_get_height(surface), false);
  Require(image != nullptr);
  image->CopyFrom(surface);
  if (origin != ImageCoding::kPng || image->IsSmooth()) {
    Attach(surface, CAIRO_MIME_TYPE_JPEG, JpegOf(image, quality));
  }
}

SurfacePtr Prepare(const LXFile& file, ImageSize needed, std::uint32_t quality) {
  const auto decoded = host::Service<ImageCache>().GetDecoded(file, needed);
  if (!decoded) return nullptr;
  const ImageSize size{std::min(needed.width, decoded->fullSize.width),
                       std::min(needed.height, decoded->fullSize.height)};
  // A copy also at the same size: the cache's own surface must not carry this PDF's data.
  SurfacePtr surface =
      ScaleSurface(decoded->surface.get(), size.width, size.height, CAIRO_FILTER_BILINEAR);
  Require(surface != nullptr);

  const bool passes = size == decoded->fullSize && decoded->coding == ImageCoding::kPlainJpeg;
  if (auto bytes = passes ? host::ReadFile(file, kMaxImageFileSize) : std::nullopt) {
    Attach(surface.get(), CAIRO_MIME_TYPE_JPEG, std::move(*bytes));
  } else {
    CompressIfPhotograph(surface.get(), decoded->coding, quality);
  }
  Attach(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID, NameOf(file.Canonical(), size));
  return surface;
}

}  // namespace

PdfImages::PdfImages(const IPDFExportPrefs& prefs)
    : pixelsPerPoint_(static_cast<double>(prefs.GetNumber(kPDFImageResolution)) / kPointsPerInch),
      jpegQuality_(JpegQualityFor(PDFImageQuality{prefs.GetNumber(kPDFImageQuality)})) {}

template <class Prepare>
SurfacePtr& PdfImages::Find(const std::string& name, Prepare prepare) {
  onThisPage_.insert(onLastPage_.extract(name));
  const auto [entry, isNew] = onThisPage_.try_emplace(name);
  if (isNew) entry->second = prepare();
  return entry->second;
}

SurfacePtr PdfImages::Get(const LXFile& file, double width, double height) {
  const ImageSize needed{PixelsFor(width), PixelsFor(height)};
  return Find(NameOf(file, needed), [&] { return Prepare(file, needed, jpegQuality_); });
}

SurfacePtr PdfImages::GetGlyph(const std::string& name, cairo_surface_t* picture, double width,
                               double height) {
  const ImageSize size{
      std::min(PixelsFor(width * kGlyphSharpness), cairo_image_surface_get_width(picture)),
      std::min(PixelsFor(height * kGlyphSharpness), cairo_image_surface_get_height(picture))};
  const std::string stored = fmt::format("{}x{} {}", size.width, size.height, name);
  return Find(stored, [&] {
    // Averages the pixels that each one takes the place of.
    SurfacePtr surface = ScaleSurface(picture, size.width, size.height, CAIRO_FILTER_GOOD);
    Require(surface != nullptr);
    Attach(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID, stored);
    return surface;
  });
}

void PdfImages::TurnPage() { onLastPage_ = std::exchange(onThisPage_, {}); }

int PdfImages::PixelsFor(double points) const { return SurfaceSideFor(points * pixelsPerPoint_); }

}  // namespace headless
