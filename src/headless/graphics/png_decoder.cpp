#include <algorithm>
#include <bit>

#include "headless/graphics/codec_errors.h"
#include "headless/graphics/image_decoding.h"
#include "headless/graphics/picture_colors.h"
#include "headless/graphics/picture_turns.h"
#include "headless/graphics/png_profile.h"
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

/// Code points come first, then a profile, then the sRGB chunk; primaries count only together with
/// a gamma. A grey image takes only a grey profile, and a colour one only an RGB profile.
CodedColors ColorsOf(png_structp png, png_infop info) {
  if (const auto points = CodePointsOfPng(png, info)) return ColorsOfCodePoints(*points);
  if (const auto profile = ProfileOfPng(png, info)) {
    const bool gray = (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR) == 0;
    return {PictureColors::ForColors(*profile, gray ? SampleKind::kGray : SampleKind::kColor), {}};
  }
  Chromaticities given;
  if (png_get_valid(png, info, PNG_INFO_sRGB) != 0 || png_get_gAMA(png, info, &given.gamma) == 0 ||
      png_get_cHRM(png, info, &given.whiteX, &given.whiteY, &given.redX, &given.redY, &given.greenX,
                   &given.greenY, &given.blueX, &given.blueY) == 0) {
    return {};
  }
  return {PictureColors::ForChromaticities(given), {}};
}

/// Without colours to convert, libpng brings the samples from the file's gamma to sRGB's. Code
/// points leave the gamma unread, whether or not they can be drawn.
void ChoosePngOutput(png_structp png, bool convertsColors) {
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if (!convertsColors) png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_bgr(png);
  png_set_filler(png, kFullSample, PNG_FILLER_AFTER);
}

std::uint32_t BigEndian32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (const char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<unsigned char>(byte);
  return value;
}

/// libpng's progressive reader passes over eXIf chunks, so they are looked for here, in the chunks
/// before the image data, as browsers do.
PictureOrientation OrientationOf(std::string_view png) {
  constexpr std::size_t kSignatureSize = 8;
  constexpr std::size_t kFieldSize = 4;
  for (std::size_t at = kSignatureSize; png.size() - at >= 3 * kFieldSize;) {
    const std::uint32_t length = BigEndian32(png.substr(at));
    const std::string_view type = png.substr(at + kFieldSize, kFieldSize);
    const std::size_t data = at + 2 * kFieldSize;
    if (type == "IDAT" || type == "IEND" || length > png.size() - data - kFieldSize) break;
    if (type == kExifChunkType) {
      const auto orientation = ReadExifChunkOrientation(png.substr(data, length),
                                                        BigEndian32(png.substr(data + length)));
      if (orientation) return *orientation;
    }
    at = data + length + kFieldSize;
  }
  return PictureOrientation::kUpright;
}

void ConvertRows(cairo_surface_t* surface, const PictureColors* colors) {
  if (!colors) return;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    colors->ConvertRow(SurfaceRow(surface, y));
  }
}

/// What libpng's progressive reader has given so far, as far as the data goes, as a browser reads.
struct PngDecoding {
  std::string reason;
  CodedColors colors;
  SurfacePtr surface;
  bool alpha = false;
  int passes = 0;
  int rowsRead = 0;
  bool ended = false;

  static PngDecoding& Of(png_structp png) {
    return *static_cast<PngDecoding*>(png_get_progressive_ptr(png));
  }
};

void StartPng(png_structp png, png_infop info) {
  PngDecoding& decoding = PngDecoding::Of(png);
  decoding.colors = ColorsOf(png, info);
  ChoosePngOutput(png, decoding.colors.colors || CodePointsOfPng(png, info));
  decoding.passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  decoding.alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
  decoding.surface = NewDecodingSurface(decoding.alpha, png_get_image_width(png, info),
                                        png_get_image_height(png, info));
  if (!decoding.surface) png_error(png, kTooLarge.data());
}

void TakePngRow(png_structp png, png_bytep row, png_uint_32 y, int pass) {
  PngDecoding& decoding = PngDecoding::Of(png);
  if (!row ||
      y >= static_cast<png_uint_32>(cairo_image_surface_get_height(decoding.surface.get()))) {
    return;
  }
  auto* pixels =
      reinterpret_cast<png_bytep>(SurfaceRow(decoding.surface.get(), static_cast<int>(y)).data());
  png_progressive_combine_row(png, pixels, row);
  if (pass == 0) decoding.rowsRead = std::max(decoding.rowsRead, static_cast<int>(y) + 1);
}

void EndPng(png_structp png, png_infop /*info*/) { PngDecoding::Of(png).ended = true; }

}  // namespace

/// By libpng's progressive reader, which gives the rows of a file that ends early, and does not mix
/// up the rows of an interlaced image of 16 bits as `png_image_finish_read` does in some releases.
ImageReading DecodePng(std::string_view bytes) {
  PngDecoding decoding;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding.reason,
                                           LeavePngWithReason, IgnorePngWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit release([&] { png_destroy_read_struct(&png, &info, nullptr); });
  if (!info) return {.problem = "there is not enough memory to read it"};
  const auto read = [&] {
    KeepColorChunks(png);
    png_set_progressive_read_fn(png, &decoding, StartPng, TakePngRow, EndPng);
    png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data())),
                     bytes.size());
  };
  const bool sound = RunCodec(png_jmpbuf(png), read);
  if (!sound && decoding.reason == kTooLarge) return {.problem = std::string(kTooLarge)};
  if (decoding.rowsRead == 0) {
    return {.problem = sound ? std::string(kEndsEarly) : "it is damaged: " + decoding.reason};
  }

  SurfacePtr surface = decoding.surface;
  ConvertRows(surface.get(), decoding.colors.colors.get());
  if (decoding.alpha) PremultiplyPixels(surface.get());
  std::string problem;
  if (!decoding.ended) {
    // Each pass of an interlaced image covers the whole of it, more coarsely.
    const int height = cairo_image_surface_get_height(surface.get());
    surface = KeepRows(surface.get(), decoding.passes > 1 ? height : decoding.rowsRead);
    if (!surface) return {.problem = "there is not enough memory to read it"};
    problem = (sound ? std::string(kEndsEarly) : "it is damaged: " + decoding.reason) +
              std::string(kPartReadNote);
  }
  if (!decoding.colors.problem.empty()) {
    problem += (problem.empty() ? "" : "; ") + decoding.colors.problem;
  }
  cairo_surface_mark_dirty(surface.get());
  const PictureOrientation orientation = OrientationOf(bytes);
  surface = TurnUpright(surface, orientation);
  if (!surface) return {.problem = "there is not enough memory to read it"};
  const ImageSize stored{static_cast<int>(png_get_image_width(png, info)),
                         static_cast<int>(png_get_image_height(png, info))};
  return {DecodedImage{surface, TurnedSize(stored, orientation)}, std::move(problem)};
}

}  // namespace headless
