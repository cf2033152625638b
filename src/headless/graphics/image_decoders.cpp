#include "headless/graphics/image_decoders.h"

#include <png.h>

#include <bit>

#include "headless/graphics/codec_errors.h"
#include "headless/graphics/samples.h"
#include "host/file_system.h"

namespace headless {
namespace {

// The decoders write bytes in the order blue, green, red, alpha.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t{1} << 27;
/// A progressive JPEG is held whole while it is decoded, and gone over once for each scan.
constexpr long kMaxJpegMemory = 1L << 30;
constexpr int kMaxJpegScans = 200;
constexpr unsigned kStrongestJpegReduction = 8;

SurfacePtr NewDecodingSurface(bool alpha, std::uint32_t width, std::uint32_t height) {
  if (std::uint64_t{width} * height > kMaxDecodedPixels) return nullptr;
  return NewImageSurface(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
}

/// Multiplies each pixel's first three bytes by its fourth.
void MultiplyByFourthByte(cairo_surface_t* surface) {
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    for (std::uint32_t& pixel : SurfaceRow(surface, y)) {
      const std::uint32_t factor = pixel >> 24;
      if (factor == kFullSample) continue;
      const auto product = [&](int shift) {
        return Premultiply(pixel >> shift & kFullSample, factor);
      };
      pixel = PackPixel(product(16), product(8), product(0), factor);
    }
  }
}

/// Files hold CMYK inverted, so the first three bytes are red, green and blue before black's share.
void CmykToRgb(cairo_surface_t* surface) {
  MultiplyByFourthByte(surface);
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    for (std::uint32_t& pixel : SurfaceRow(surface, y)) {
      pixel = PackPixel(pixel & kFullSample, pixel >> 8 & kFullSample, pixel >> 16 & kFullSample);
    }
  }
}

std::optional<DecodedImage> DecodePng(std::string_view bytes) {
  png_image png{.version = PNG_IMAGE_VERSION};
  const ScopeExit release([&] { png_image_free(&png); });
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;

  const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const SurfacePtr surface = NewDecodingSurface(alpha, png.width, png.height);
  png.format = PNG_FORMAT_BGRA;
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  if (!surface || !png_image_finish_read(&png, nullptr, cairo_image_surface_get_data(surface.get()),
                                         cairo_image_surface_get_stride(surface.get()), nullptr)) {
    return std::nullopt;
  }
  if (alpha) MultiplyByFourthByte(surface.get());
  cairo_surface_mark_dirty(surface.get());
  return DecodedImage{surface, {static_cast<int>(png.width), static_cast<int>(png.height)}};
}

void ChooseJpegOutput(jpeg_decompress_struct& jpeg, ImageSize needed) {
  const bool cmyk = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
  jpeg.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  while (jpeg.scale_denom < kStrongestJpegReduction &&
         static_cast<int>(jpeg.image_width / (jpeg.scale_denom * 2)) >= needed.width &&
         static_cast<int>(jpeg.image_height / (jpeg.scale_denom * 2)) >= needed.height) {
    jpeg.scale_denom *= 2;
  }
  jpeg_calc_output_dimensions(&jpeg);
}

void LimitJpegScans(j_common_ptr jpeg) {
  if (reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number > kMaxJpegScans) {
    JpegErrors::Leave(jpeg->err);
  }
}

ImageCoding CodingOf(const jpeg_decompress_struct& decoded) {
  const bool plain =
      (decoded.jpeg_color_space == JCS_YCbCr || decoded.jpeg_color_space == JCS_GRAYSCALE) &&
      !decoded.arith_code && decoded.err->num_warnings == 0;
  return plain ? ImageCoding::kPlainJpeg : ImageCoding::kOtherJpeg;
}

std::optional<DecodedImage> DecodeJpeg(std::string_view bytes, ImageSize needed) {
  JpegErrors errors;
  jpeg_progress_mgr progress{.progress_monitor = LimitJpegScans};
  jpeg_decompress_struct jpeg{.err = &errors};
  const ScopeExit release([&] { jpeg_destroy_decompress(&jpeg); });
  const auto readHeader = [&] {
    jpeg_create_decompress(&jpeg);
    jpeg.mem->max_memory_to_use = kMaxJpegMemory;
    jpeg.progress = &progress;
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    ChooseJpegOutput(jpeg, needed);
  };
  if (!RunCodec(errors.exit, readHeader)) return std::nullopt;

  const SurfacePtr surface = NewDecodingSurface(false, jpeg.output_width, jpeg.output_height);
  const auto readRows = [&] {
    jpeg_start_decompress(&jpeg);
    while (jpeg.output_scanline < jpeg.output_height) {
      auto* row = reinterpret_cast<JSAMPROW>(
          SurfaceRow(surface.get(), static_cast<int>(jpeg.output_scanline)).data());
      jpeg_read_scanlines(&jpeg, &row, 1);
    }
  };
  if (!surface || !RunCodec(errors.exit, readRows)) return std::nullopt;
  if (jpeg.out_color_space == JCS_CMYK) CmykToRgb(surface.get());
  cairo_surface_mark_dirty(surface.get());
  return DecodedImage{surface,
                      {static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height)},
                      CodingOf(jpeg)};
}

}  // namespace

std::optional<DecodedImage> DecodeImageFile(const LXFile& file, ImageSize needed) {
  const auto bytes = host::ReadFile(file, kMaxImageFileSize);
  if (!bytes) return std::nullopt;
  return bytes->starts_with("\xFF\xD8") ? DecodeJpeg(*bytes, needed) : DecodePng(*bytes);
}

}  // namespace headless
