#include "headless/graphics/image_decoders.h"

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
/// A CMYK file with this marker, which is nearly every one, holds its inks inverted.
constexpr int kColorTransformMarker = JPEG_APP0 + 14;

SurfacePtr NewDecodingSurface(bool alpha, std::uint32_t width, std::uint32_t height) {
  if (std::uint64_t{width} * height > kMaxDecodedPixels) return nullptr;
  return NewImageSurface(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
}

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

/// Inverted, the first three bytes are red, green and blue before black's share.
void CmykToRgb(cairo_surface_t* surface, bool inverted) {
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    for (std::uint32_t& pixel : SurfaceRow(surface, y)) {
      const std::uint32_t light = inverted ? pixel : ~pixel;
      const auto sample = [&](int shift) {
        return Premultiply(light >> shift & kFullSample, light >> 24);
      };
      pixel = PackPixel(sample(0), sample(8), sample(16));
    }
  }
}

void ReadPngBytes(png_structp png, png_bytep out, std::size_t size) {
  auto& rest = *static_cast<std::string_view*>(png_get_io_ptr(png));
  if (size > rest.size()) png_error(png, "the file ends early");
  rest.remove_prefix(rest.copy(reinterpret_cast<char*>(out), size));
}

void ChoosePngOutput(png_structp png) {
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_bgr(png);
  png_set_filler(png, kFullSample, PNG_FILLER_AFTER);
}

/// Not by `png_image_finish_read`, which in some releases mixes up the rows of an interlaced image
/// of 16 bits.
std::optional<DecodedImage> DecodePng(std::string_view bytes) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePng, IgnorePngWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit release([&] { png_destroy_read_struct(&png, &info, nullptr); });
  int passes = 0;
  const auto readHeader = [&] {
    png_set_read_fn(png, &bytes, ReadPngBytes);
    png_read_info(png, info);
    ChoosePngOutput(png);
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
  };
  if (!info || !RunCodec(png_jmpbuf(png), readHeader)) return std::nullopt;

  const ImageSize size{static_cast<int>(png_get_image_width(png, info)),
                       static_cast<int>(png_get_image_height(png, info))};
  const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
  const SurfacePtr surface = NewDecodingSurface(alpha, size.width, size.height);
  const auto readRows = [&] {
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < size.height; ++y) {
        png_read_row(png, reinterpret_cast<png_bytep>(SurfaceRow(surface.get(), y).data()),
                     nullptr);
      }
    }
  };
  if (!surface || !RunCodec(png_jmpbuf(png), readRows)) return std::nullopt;
  if (alpha) PremultiplyPixels(surface.get());
  cairo_surface_mark_dirty(surface.get());
  return DecodedImage{surface, size};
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
    jpeg_save_markers(&jpeg, kColorTransformMarker, 1);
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
  if (jpeg.out_color_space == JCS_CMYK) CmykToRgb(surface.get(), jpeg.marker_list != nullptr);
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
