/*
 * Turns the export settings into one table of numbered host preferences and applies it in a single
 * call. Two values are derived first, the image resolution and the image quality, and each of them
 * fills several rows. The other rows are constants that do not depend on the settings.
 */
#include "rendering/pdf/fixed_preferences.h"

#include <cmath>

#include "shared/text_utilities.h"

namespace brod {
namespace {

/// At the best quality, the oldest viewers get this many times the pixels along each side.
constexpr double kOldViewerMagnification = 1.333;
constexpr PDFProfileChoice kSrgb{5, u"sRGB IEC61966-2.1"};
constexpr WideView kNoText;

// A resolution of 108 at a factor of 2 gives 216. At maximum quality and for a viewer older than
// `kViewerVersion23`, 216 * 1.333 = 287.928 comes to 288.
std::int32_t ImageResolution(const PDFExportSettings& settings) {
  double ppi = settings.resolution * settings.factor;
  if (settings.level == JpegQuality::kMaximum && settings.targetViewerVersion < kViewerVersion23) {
    ppi *= kOldViewerMagnification;
  }
  // The value is already whole after `std::round`, so this step does not raise it: 95.976 becomes
  // 96 and stays 96.
  return CeilWithTolerance(std::round(ppi));
}

PDFImageQuality ImageQuality(JpegQuality level) {
  switch (level) {
    case JpegQuality::kLow:
      return PDFImageQuality::kLow;
    case JpegQuality::kMedium:
      return PDFImageQuality::kMedium;
    case JpegQuality::kHigh:
      return PDFImageQuality::kHigh;
    case JpegQuality::kMaximum:
      return PDFImageQuality::kMaximum;
    // A level without a case of its own gets the minimum rather than an error.
    default:
      return PDFImageQuality::kMinimum;
  }
}

}  // namespace

void SetFixedPDFExportPrefs(IPDFExportPrefs& prefs, const PDFExportSettings& settings) {
  // Computed once, so that all the rows for resolution agree with each other.
  const std::int32_t ppi = ImageResolution(settings);
  const auto quality = static_cast<std::int32_t>(ImageQuality(settings.level));
  // clang-format off
  const PDFSetting table[] = {
      {4, 2}, {5, 1}, {6, 2}, {7, 1}, {8, 1}, {9, 1}, {10, 100},
      {13, 2}, {14, 2}, {15, 1}, {16, 4}, {17, 4}, {18, 4},
      {kPDFImageResolution, ppi}, {20, ppi}, {21, ppi}, {22, ppi}, {23, ppi}, {24, ppi},
      {kPDFImageQuality, quality}, {26, quality}, {27, 0x10002},
      {28, 2}, {29, 2}, {30, 2}, {31, 2}, {32, 2}, {33, 2}, {34, 0.0},
      {35, 2}, {36, 2}, {37, 2}, {38, 2}, {39, 2}, {40, 0},
      {kPDFVersion, 15}, {80, ppi},
      {11, 1}, {82, kSrgb}, {149, kSrgb}, {12, 1},
      {86, 0}, {88, 0.25}, {91, 0.0}, {93, 0.0}, {95, 0.0}, {97, 0.0}, {99, 1},
      {102, kNoText}, {104, 1}, {106, 0}, {kPDFDrawsPaper, 0}, {110, 0}, {123, 0}, {112, 0},
      {114, kNoText}, {117, kNoText}, {120, 1}, {125, kNoText}, {129, 2}, {127, 0},
      {131, ppi}, {133, ppi}, {135, ppi}, {137, 256}, {139, 256},
      {141, 0}, {143, 0}, {145, 2}, {147, 0},
      {kPDFExtendedPrefs + 26, 1},
  };
  // clang-format on
  prefs.Apply(table);
}

}  // namespace brod
