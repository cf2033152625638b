#include <bit>

#include "headless/graphics/codec_errors.h"
#include "headless/graphics/image_decoding.h"
#include "headless/graphics/picture_colors.h"
#include "headless/graphics/samples.h"

namespace headless {
namespace {

// The decoders write bytes in the order blue, green, red, alpha.
static_assert(std::endian::native == std::endian::little);

/// Keeps libpng's reason, in the string that the read struct was made with.
[[noreturn]] void LeavePngWithReason(png_structp png, const char* reason) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = reason;
  png_longjmp(png, 1);
}

void ReadPngBytes(png_structp png, png_bytep out, std::size_t size) {
  auto& rest = *static_cast<std::string_view*>(png_get_io_ptr(png));
  if (size > rest.size()) png_error(png, kEndsEarly.data());
  rest.remove_prefix(rest.copy(reinterpret_cast<char*>(out), size));
}

/// A profile comes first, then the sRGB chunk; primaries count only together with a gamma.
std::unique_ptr<PictureColors> ColorsOf(png_structp png, png_infop info) {
  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 length = 0;
  if (png_get_iCCP(png, info, &name, &compression, &profile, &length) != 0) {
    return PictureColors::ForColors({reinterpret_cast<const char*>(profile), length});
  }
  Chromaticities given;
  if (png_get_valid(png, info, PNG_INFO_sRGB) != 0 || png_get_gAMA(png, info, &given.gamma) == 0 ||
      png_get_cHRM(png, info, &given.whiteX, &given.whiteY, &given.redX, &given.redY, &given.greenX,
                   &given.greenY, &given.blueX, &given.blueY) == 0) {
    return nullptr;
  }
  return PictureColors::ForChromaticities(given);
}

/// Without colours to convert, libpng brings the samples from the file's gamma to sRGB's.
void ChoosePngOutput(png_structp png, bool convertsColors) {
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if (!convertsColors) png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_bgr(png);
  png_set_filler(png, kFullSample, PNG_FILLER_AFTER);
}

void ConvertRows(cairo_surface_t* surface, const PictureColors* colors) {
  if (!colors) return;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    colors->ConvertRow(SurfaceRow(surface, y));
  }
}

}  // namespace

/// Not by `png_image_finish_read`, which in some releases mixes up the rows of an interlaced image
/// of 16 bits.
ImageReading DecodePng(std::string_view bytes) {
  std::string reason;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &reason, LeavePngWithReason, IgnorePngWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit release([&] { png_destroy_read_struct(&png, &info, nullptr); });
  int passes = 0;
  std::unique_ptr<PictureColors> colors;
  const auto readHeader = [&] {
    png_set_read_fn(png, &bytes, ReadPngBytes);
    png_read_info(png, info);
    colors = ColorsOf(png, info);
    ChoosePngOutput(png, colors != nullptr);
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
  };
  if (!info) return {.problem = "there is not enough memory to read it"};
  if (!RunCodec(png_jmpbuf(png), readHeader)) return {.problem = "it is damaged: " + reason};

  const ImageSize size{static_cast<int>(png_get_image_width(png, info)),
                       static_cast<int>(png_get_image_height(png, info))};
  const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
  SurfacePtr surface = NewDecodingSurface(alpha, size.width, size.height);
  if (!surface) return {.problem = "it is too large to be drawn"};
  int rowsRead = 0;
  const auto readRows = [&] {
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < size.height; ++y) {
        png_read_row(png, reinterpret_cast<png_bytep>(SurfaceRow(surface.get(), y).data()),
                     nullptr);
        if (pass == 0) rowsRead = y + 1;
      }
    }
  };
  const bool whole = RunCodec(png_jmpbuf(png), readRows);
  if (!whole && rowsRead == 0) return {.problem = "it is damaged: " + reason};

  ConvertRows(surface.get(), colors.get());
  if (alpha) PremultiplyPixels(surface.get());
  std::string problem;
  if (!whole) {
    // Each pass of an interlaced image covers the whole of it, more coarsely.
    surface = KeepRows(surface.get(), passes > 1 ? size.height : rowsRead);
    if (!surface) return {.problem = "there is not enough memory to read it"};
    problem = (reason == kEndsEarly ? std::string(kEndsEarly) : "it is damaged: " + reason) +
              std::string(kPartReadNote);
  }
  cairo_surface_mark_dirty(surface.get());
  return {DecodedImage{surface, size}, std::move(problem)};
}

}  // namespace headless
