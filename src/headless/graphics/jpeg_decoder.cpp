#include <fmt/core.h>

#include <algorithm>
#include <cstdint>

#include "headless/graphics/codec_errors.h"
#include "headless/graphics/image_decoding.h"
#include "headless/graphics/jpeg_reading.h"
#include "headless/graphics/picture_colors.h"
#include "headless/graphics/picture_turns.h"

namespace headless {
namespace {

/// A progressive JPEG is held whole while it is decoded, and gone over once for each scan.
constexpr long kMaxJpegMemory = 1L << 30;
constexpr int kMaxJpegScans = 200;
constexpr unsigned kStrongestJpegReduction = 8;
/// libjpeg scales by whole eighths, from one to all of them.
constexpr unsigned kEighths = 8;
/// Rows of inks that one thread converts at a time.
constexpr int kInkBandRows = 32;
constexpr int kIccMarker = JPEG_APP0 + 2;
constexpr unsigned kLongestMarker = 0xFFFF;

bool HoldsInks(const jpeg_decompress_struct& jpeg) {
  return jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
}

PictureOrientation OrientationOf(const jpeg_decompress_struct& jpeg) {
  for (const jpeg_marker_struct* marker = jpeg.marker_list; marker; marker = marker->next) {
    const std::string_view payload(reinterpret_cast<const char*>(marker->data),
                                   marker->data_length);
    if (marker->marker == kExifMarker && payload.starts_with(kExifSignature)) {
      return ReadExifOrientation(payload);
    }
  }
  return PictureOrientation::kUpright;
}

/// A profile that libjpeg has joined from its markers.
struct JoinedProfile {
  JOCTET* data = nullptr;
  unsigned length = 0;

  std::string_view Bytes() const { return {reinterpret_cast<const char*>(data), length}; }
};

/// A side as libjpeg scales it by `eighths`.
int ScaledSide(JDIMENSION side, unsigned eighths) {
  return static_cast<int>((std::uint64_t{side} * eighths + kEighths - 1) / kEighths);
}

void ChooseJpegOutput(jpeg_decompress_struct& jpeg, ImageSize needed) {
  if (HoldsInks(jpeg)) {
    // Each pixel's inks cost more to convert than libjpeg takes to scale them, so inks come at the
    // smallest size that will do, and not only at halves.
    jpeg.out_color_space = JCS_CMYK;
    jpeg.scale_num = kEighths;
    jpeg.scale_denom = kEighths;
    while (jpeg.scale_num > 1 && ScaledSide(jpeg.image_width, jpeg.scale_num - 1) >= needed.width &&
           ScaledSide(jpeg.image_height, jpeg.scale_num - 1) >= needed.height) {
      --jpeg.scale_num;
    }
    jpeg_calc_output_dimensions(&jpeg);
    return;
  }
  jpeg.out_color_space = JCS_EXT_BGRA;
  while (jpeg.scale_denom < kStrongestJpegReduction &&
         static_cast<int>(jpeg.image_width / (jpeg.scale_denom * 2)) >= needed.width &&
         static_cast<int>(jpeg.image_height / (jpeg.scale_denom * 2)) >= needed.height) {
    jpeg.scale_denom *= 2;
  }
  jpeg_calc_output_dimensions(&jpeg);
}

/// Reads a file of more scans than any picture needs only so far, as if it ended there: what those
/// scans hold is drawn.
void LimitJpegScans(j_common_ptr common) {
  auto* jpeg = reinterpret_cast<j_decompress_ptr>(common);
  auto& errors = *static_cast<JpegErrors*>(common->err);
  if (jpeg->input_scan_number <= kMaxJpegScans || errors.problem == kTooManyScans) return;
  static constexpr JOCTET kEnd[] = {0xFF, JPEG_EOI};
  jpeg->src->next_input_byte = kEnd;
  jpeg->src->bytes_in_buffer = sizeof kEnd;
  errors.KeepOwnProblem(kTooManyScans, fmt::format("it has more than {} scans", kMaxJpegScans));
}

}  // namespace

ImageReading DecodeJpeg(std::string_view bytes, ImageSize needed, WorkPool* helpers) {
  JpegErrors errors;
  jpeg_progress_mgr progress{.progress_monitor = LimitJpegScans};
  jpeg_decompress_struct jpeg{.err = &errors};
  const ScopeExit release([&] { jpeg_destroy_decompress(&jpeg); });
  PictureOrientation orientation = PictureOrientation::kUpright;
  JoinedProfile profile;
  const ScopeExit releaseProfile([&] { std::free(profile.data); });
  const JpegDataEnd dataEnd(jpeg, errors);
  const auto readHeader = [&] {
    jpeg_create_decompress(&jpeg);
    jpeg.mem->max_memory_to_use = kMaxJpegMemory;
    jpeg.progress = &progress;
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_save_markers(&jpeg, kExifMarker, kLongestMarker);
    jpeg_save_markers(&jpeg, kIccMarker, kLongestMarker);
    jpeg_read_header(&jpeg, TRUE);
    orientation = OrientationOf(jpeg);
    // A profile may be split over several markers.
    jpeg_read_icc_profile(&jpeg, &profile.data, &profile.length);
    // The turn is its own inverse as far as sizes go.
    ChooseJpegOutput(jpeg, TurnedSize(needed, orientation));
  };
  if (!RunCodec(errors.exit, readHeader)) return {.problem = ProblemOfHeader(errors)};

  const std::unique_ptr<PictureColors> colors =
      HoldsInks(jpeg) ? PictureColors::ForInvertedInks(profile.Bytes(), helpers)
                      : PictureColors::ForColors(profile.Bytes());
  SurfacePtr surface = NewDecodingSurface(false, jpeg.output_width, jpeg.output_height);
  if (!surface) return {.problem = std::string(kTooLarge)};
  const auto readRows = [&] {
    jpeg_start_decompress(&jpeg);
    while (jpeg.output_scanline < jpeg.output_height) {
      auto* row = reinterpret_cast<JSAMPROW>(
          SurfaceRow(surface.get(), static_cast<int>(jpeg.output_scanline)).data());
      jpeg_read_scanlines(&jpeg, &row, 1);
    }
  };
  const bool sound = RunCodec(errors.exit, readRows);
  const int rowsRead = std::min(static_cast<int>(jpeg.output_scanline), dataEnd.RowsShown(jpeg));
  const bool whole = sound && rowsRead == static_cast<int>(jpeg.output_height);
  if (rowsRead == 0) return {.problem = ProblemOfNoRows(errors)};

  if (colors) {
    // Inks are converted by a table that is only read, so rows of them may go to other threads;
    // a profile's transform is one thread's at a time.
    RunInBands(HoldsInks(jpeg) ? helpers : nullptr, rowsRead, kInkBandRows,
               [&](int first, int end) {
                 for (int y = first; y < end; ++y) colors->ConvertRow(SurfaceRow(surface.get(), y));
               });
  }
  if (!whole) surface = KeepRows(surface.get(), rowsRead);
  if (surface) surface = TurnUpright(surface, orientation);
  if (!surface) return {.problem = "there is not enough memory to read it"};
  cairo_surface_mark_dirty(surface.get());

  const bool plain =
      (jpeg.jpeg_color_space == JCS_YCbCr || jpeg.jpeg_color_space == JCS_GRAYSCALE) &&
      !jpeg.arith_code && whole && errors.num_warnings == 0 && !colors &&
      orientation == PictureOrientation::kUpright;
  const ImageSize stored{static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height)};
  return {DecodedImage{surface, TurnedSize(stored, orientation),
                       plain ? ImageCoding::kPlainJpeg : ImageCoding::kOtherJpeg},
          ProblemOfRows(errors, whole)};
}

}  // namespace headless
