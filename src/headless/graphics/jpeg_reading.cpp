#include "headless/graphics/jpeg_reading.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>

#include "headless/graphics/image_decoding.h"

namespace headless {
namespace {

constexpr int kExtendedPrecision = 12;

/// Of the frame markers that libjpeg leaves to others, these code without loss; the rest are
/// hierarchical.
bool IsLossless(int frameMarker) { return (frameMarker & 3) == 3; }

}  // namespace

std::string ProblemOfHeader(const JpegErrors& errors) {
  const int parameter = errors.msg_parm.i[0];
  // Samples of 12 bits are the only others that the standard allows in a lossy picture.
  if (errors.problem == JERR_BAD_PRECISION && parameter == kExtendedPrecision) {
    return fmt::format("it is a {}-bit JPEG picture, and only 8-bit JPEG pictures are drawn",
                       parameter);
  }
  if (errors.problem == JERR_SOF_UNSUPPORTED) {
    return IsLossless(parameter) ? "it is a lossless JPEG picture, and only lossy JPEG pictures "
                                   "are drawn"
                                 : "it is a hierarchical JPEG picture, and only baseline, extended "
                                   "and progressive JPEG pictures are drawn";
  }
  return "it is damaged: " + errors.problemText;
}

std::string ProblemOfNoRows(const JpegErrors& errors) {
  if (errors.problem == JWRN_JPEG_EOF) return std::string(kEndsEarly);
  if (errors.problem == kTooManyScans) return errors.problemText;
  // A progressive picture's coefficients are held whole, within the memory that libjpeg is given.
  if (errors.problem == JERR_NO_BACKING_STORE || errors.problem == JERR_OUT_OF_MEMORY) {
    return std::string(kTooLarge);
  }
  return "it is damaged: " + errors.problemText;
}

std::string ProblemOfRows(const JpegErrors& errors, bool whole) {
  if (whole && errors.num_warnings == 0) return {};
  if (errors.problem == kTooManyScans) return errors.problemText + std::string(kPartReadNote);
  const bool early = errors.problem == JWRN_JPEG_EOF;
  return (early ? std::string(kEndsEarly) : "it is damaged: " + errors.problemText) +
         std::string(kPartReadNote);
}

JpegDataEnd::JpegDataEnd(jpeg_decompress_struct& jpeg, JpegErrors& errors)
    : passOn_(errors.emit_message) {
  jpeg.client_data = this;
  errors.emit_message = Note;
}

void JpegDataEnd::Note(j_common_ptr jpeg, int level) {
  auto& end = *static_cast<JpegDataEnd*>(jpeg->client_data);
  const int code = jpeg->err->msg_code;
  if (level < 0 && !end.reached_ && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
    const auto& decompress = *reinterpret_cast<j_decompress_ptr>(jpeg);
    end.reached_ = true;
    end.scan_ = decompress.input_scan_number;
    end.iMcuRow_ = decompress.input_iMCU_row;
  }
  end.passOn_(jpeg, level);
}

int JpegDataEnd::RowsShown(const jpeg_decompress_struct& jpeg) const {
  const auto height = static_cast<int>(jpeg.output_height);
  if (!reached_ || scan_ > 1) return height;
  // The rows of the whole iMCU rows before the one that was cut short.
  const std::int64_t rows =
      std::int64_t{iMcuRow_} * jpeg.max_v_samp_factor * jpeg.min_DCT_scaled_size;
  return static_cast<int>(std::min<std::int64_t>(rows, height));
}

}  // namespace headless
