/*
 * Turns the four numbers of a cICP chunk into an object that converts a picture's colours.
 * `ColorsOfCodePoints` looks up the primaries and the transfer in two constant tables and then
 * takes one of three ways: a high range converter, nothing at all for plain sRGB, or a profile
 * built from chromaticities and a curve. Numbers that the tables lack end in a message in place of
 * a converter.
 */
#include "headless/graphics/coded_colors.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <span>

#include "headless/graphics/high_range_colors.h"

namespace headless {
namespace {

constexpr double kD65X = 0.3127;
constexpr double kD65Y = 0.3290;
constexpr std::uint8_t kSrgbPrimaries = 1;
constexpr std::uint8_t kRedGreenBlue = 0;

struct Primaries {
  std::uint8_t code;
  Chromaticities chromaticities;
};

// Keyed by the code point, with gaps: a code that is not listed is refused, not replaced by a near
// one.
constexpr Primaries kPrimaries[] = {
    {kSrgbPrimaries,
     {.whiteX = kD65X,
      .whiteY = kD65Y,
      .redX = 0.640,
      .redY = 0.330,
      .greenX = 0.300,
      .greenY = 0.600,
      .blueX = 0.150,
      .blueY = 0.060}},
    {9,
     {.whiteX = kD65X,
      .whiteY = kD65Y,
      .redX = 0.708,
      .redY = 0.292,  // BT.2020
      .greenX = 0.170,
      .greenY = 0.797,
      .blueX = 0.131,
      .blueY = 0.046}},
    {12,
     {.whiteX = kD65X,
      .whiteY = kD65Y,
      .redX = 0.680,
      .redY = 0.320,  // Display P3
      .greenX = 0.265,
      .greenY = 0.690,
      .blueX = 0.150,
      .blueY = 0.060}},
};

// From `d` upward a sample x becomes (a * x + b) to the power `g`; below `d` the line through `c`
// applies.
constexpr TransferCurve kSrgbCurve{
    .g = 2.4, .a = 1 / 1.055, .b = 0.055 / 1.055, .c = 1 / 12.92, .d = 0.04045};
/// The inverse of the camera's curve that BT.709 gives.
constexpr TransferCurve kVideoCurve{
    .g = 1 / 0.45, .a = 1 / 1.099, .b = 0.099 / 1.099, .c = 1 / 4.5, .d = 0.081};
constexpr std::uint8_t kSrgbTransfer = 13;

// An empty `curve` marks a high range transfer. `highRange` is read in that case alone, so its
// default means nothing for the other entries.
struct Transfer {
  std::uint8_t code;
  std::optional<TransferCurve> curve;
  HighRangeTransfer highRange = HighRangeTransfer::kPq;
};

constexpr Transfer kTransfers[] = {
    {1, kVideoCurve},              // BT.709
    {4, TransferCurve{.g = 2.2}},  // BT.470 M
    {5, TransferCurve{.g = 2.8}},  // BT.470 B and G
    {6, kVideoCurve},              // BT.601
    {8, TransferCurve{}},          // linear light
    {kSrgbTransfer, kSrgbCurve},   // IEC 61966-2-1
    {14, kVideoCurve},             // BT.2020, 10 bits
    {15, kVideoCurve},             // BT.2020, 12 bits
    {16, std::nullopt, HighRangeTransfer::kPq},
    {18, std::nullopt, HighRangeTransfer::kHlg},
};

/// The same curve for samples whose black and white are at 16 and 235: x becomes
/// (x - black) / span before it is put in.
TransferCurve ForNarrowRange(TransferCurve curve) {
  // With x' = scale * x + offset, the new coefficients follow from putting x' into the old curve.
  // The threshold moves the other way: 0.081 of the video curve becomes 0.081 * 219 / 255 + 16 /
  // 255, about 0.132.
  const double scale = 1 / kNarrowSpan;
  const double offset = -kNarrowBlack / kNarrowSpan;
  curve.d = (curve.d - offset) / scale;
  // `f` and `b` need `c` and `a` as they were, so each is worked out before its factor is scaled.
  curve.f = curve.c * offset;
  curve.c *= scale;
  curve.b += curve.a * offset;
  curve.a *= scale;
  return curve;
}

template <class Entry>
const Entry* Find(std::span<const Entry> table, std::uint8_t code) {
  // The result points into the caller's table, which here is a constant that outlives every use.
  const auto found = std::ranges::find(table, code, &Entry::code);
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

CodedColors ColorsOfCodePoints(const CodePoints& points) {
  const auto refused = [&](std::string_view what) {
    return CodedColors{nullptr, fmt::format("its cICP code points {}/{}/{}/{} give {}; it is drawn "
                                            "as sRGB",
                                            points.primaries, points.transfer, points.matrix,
                                            points.fullRange, what)};
  };
  // The first check that fails names the problem, so a picture with several of them reports one.
  if (points.matrix != kRedGreenBlue) return refused("luma and chroma, which are not drawn");
  if (points.fullRange > 1) return refused("a range that is not drawn");
  const Primaries* primaries = Find<Primaries>(kPrimaries, points.primaries);
  if (!primaries) return refused("primaries that are not drawn");
  const Transfer* transfer = Find<Transfer>(kTransfers, points.transfer);
  if (!transfer) return refused("a transfer that is not drawn");
  const bool fullRange = points.fullRange == 1;
  // This has to come before the curve is used below, since a high range entry has none to
  // dereference.
  if (!transfer->curve) {
    return {NewHighRangeColors(transfer->highRange, primaries->chromaticities, fullRange), {}};
  }
  // Both fields stay empty here, which tells the caller that the samples are sRGB already. Code
  // points 1/13/0/1 end here, while 1/13/0/0 go on, because their black and white still have to be
  // spread.
  if (primaries->code == kSrgbPrimaries && transfer->code == kSrgbTransfer && fullRange) return {};
  return {PictureColors::ForChromaticities(
              primaries->chromaticities,
              fullRange ? *transfer->curve : ForNarrowRange(*transfer->curve)),
          {}};
}

}  // namespace headless
