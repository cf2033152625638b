/*
 * Converts rows of packed 8-bit pixels from PQ or HLG to sRGB. The constructor works out the
 * costly curves once, in a table from sample to light and another from light to sRGB sample, and
 * folds both sets of primaries into one matrix. `ConvertRow` then takes each pixel from sample to
 * light, through the matrix, into the range of 0 to 1 and back to a sample, and only reads what
 * the constructor made.
 */
#include "headless/graphics/high_range_colors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "headless/graphics/samples.h"

namespace headless {
namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

constexpr double kReferenceWhite = 203;  // cd/m2
constexpr double kPqPeak = 10000;
constexpr double kPqM1 = 2610.0 / 16384;
constexpr double kPqM2 = 2523.0 / 4096 * 128;
constexpr double kPqC1 = 3424.0 / 4096;
constexpr double kPqC2 = 2413.0 / 4096 * 32;
constexpr double kPqC3 = 2392.0 / 4096 * 32;
constexpr double kHlgA = 0.17883277;
constexpr double kHlgB = 1 - 4 * kHlgA;
constexpr double kHlgC = 0.55991073;  // 0.5 - a ln(4a)
constexpr double kHlgScreenPeak = 1000;
constexpr double kHlgSystemGamma = 1.2;
/// Fine enough that a step is a fifth of a level where sRGB's curve is steepest.
constexpr int kEncodingSteps = 1 << 14;
constexpr std::uint32_t kAlphaMask = 0xFF000000;
constexpr std::uint32_t kColorMask = 0x00FFFFFF;

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector Times(const Matrix& m, const Vector& v) {
  return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)};
}

Matrix Times(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      product[row][column] =
          a[row][0] * b[0][column] + a[row][1] * b[1][column] + a[row][2] * b[2][column];
    }
  }
  return product;
}

Matrix Inverse(const Matrix& m) {
  const auto minor = [&](int row, int column) {
    // Indices that wrap around give each minor its cofactor sign already, so no alternating minus
    // is needed.
    const int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (column + 1) % 3, c1 = (column + 2) % 3;
    return m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
  };
  const double determinant = m[0][0] * minor(0, 0) + m[0][1] * minor(0, 1) + m[0][2] * minor(0, 2);
  Matrix inverse{};
  for (int row = 0; row < 3; ++row) {
    // Row and column are swapped on purpose: the inverse is the transposed cofactors over the
    // determinant.
    for (int column = 0; column < 3; ++column)
      inverse[row][column] = minor(column, row) / determinant;
  }
  return inverse;
}

/// Linear RGB to XYZ, with white at a Y of 1.
Matrix ToXyz(const Chromaticities& given) {
  const auto xyz = [](double x, double y) { return Vector{x / y, 1, (1 - x - y) / y}; };
  const Vector primaries[] = {xyz(given.redX, given.redY), xyz(given.greenX, given.greenY),
                              xyz(given.blueX, given.blueY)};
  const Matrix columns{{{primaries[0][0], primaries[1][0], primaries[2][0]},
                        {primaries[0][1], primaries[1][1], primaries[2][1]},
                        {primaries[0][2], primaries[1][2], primaries[2][2]}}};
  // Solves for how much of each primary adds up to the given white, so that RGB (1, 1, 1) lands on
  // that white with a Y of 1.
  const Vector scale = Times(Inverse(columns), xyz(given.whiteX, given.whiteY));
  Matrix matrix = columns;
  for (Vector& row : matrix) {
    for (int column = 0; column < 3; ++column) row[column] *= scale[column];
  }
  return matrix;
}

constexpr Chromaticities kSrgb{.whiteX = 0.3127,
                               .whiteY = 0.3290,
                               .redX = 0.64,
                               .redY = 0.33,
                               .greenX = 0.30,
                               .greenY = 0.60,
                               .blueX = 0.15,
                               .blueY = 0.06};

/// Light relative to reference white; for HLG, the light of the scene from 0 to 1.
double LightOf(HighRangeTransfer transfer, double signal) {
  // Narrow samples can lie beyond black and white: sample 0 arrives as -16/219, and is taken as
  // black.
  signal = std::clamp(signal, 0.0, 1.0);
  if (transfer == HighRangeTransfer::kPq) {
    // A signal of 1 gives a power of 1 and a quotient of 1, thus 10000 / 203, about 49 times
    // reference white. Near 0 the difference is negative, and without the `max` its fractional
    // power would be NaN.
    const double power = std::pow(signal, 1 / kPqM2);
    return std::pow(std::max(power - kPqC1, 0.0) / (kPqC2 - kPqC3 * power), 1 / kPqM1) * kPqPeak /
           kReferenceWhite;
  }
  // Both branches meet at a signal of 0.5, where each gives 1/12.
  if (signal <= 0.5) return signal * signal / 3;
  return (std::exp((signal - kHlgC) / kHlgA) + kHlgB) / 12;
}

std::uint8_t EncodeSrgb(double light) {
  const double encoded =
      light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
  return ToSample(static_cast<float>(encoded));
}

class HighRangeColors final : public PictureColors {
 public:
  HighRangeColors(HighRangeTransfer transfer, const Chromaticities& primaries, bool fullRange)
      : transfer_(transfer),
        toSrgb_(Times(Inverse(ToXyz(kSrgb)), ToXyz(primaries))),
        luminance_(ToXyz(primaries)[1]) {
    for (int sample = 0; sample <= kFullSample; ++sample) {
      const double signal = sample / double{kFullSample};
      // With a narrow range, sample 16 becomes a signal of 0 and sample 235 a signal of 1.
      light_[sample] =
          LightOf(transfer, fullRange ? signal : (signal - kNarrowBlack) / kNarrowSpan);
    }
    // The last step is included, so that light of exactly 1 has an entry.
    for (int step = 0; step <= kEncodingSteps; ++step) {
      encoded_[step] = EncodeSrgb(step / double{kEncodingSteps});
    }
  }

  void ConvertRow(std::span<std::uint32_t> row) const override {
    for (std::uint32_t& pixel : row) {
      Vector light{light_[pixel >> 16 & kFullSample], light_[pixel >> 8 & kFullSample],
                   light_[pixel & kFullSample]};
      // The gain depends on the luminance of all three channels, so it cannot be part of `light_`.
      // One gain for all keeps their ratios. A grey signal of 0.75 has scene light of about 0.265
      // and a gain of about 3.78, which makes it about 1, the reference white.
      if (transfer_ == HighRangeTransfer::kHlg) {
        const double scene = Dot(luminance_, light);
        const double gain =
            scene > 0 ? kHlgScreenPeak / kReferenceWhite * std::pow(scene, kHlgSystemGamma - 1) : 0;
        for (double& channel : light) channel *= gain;
      }
      Vector shown = Times(toSrgb_, light);
      // This comes before the lookup, as a negative channel would give an index outside
      // `encoded_`.
      for (double& channel : shown) channel = std::max(channel, 0.0);
      const double brightest = std::max({shown[0], shown[1], shown[2]});
      // Dividing by the brightest brings it to 1, the last entry of the table: (2, 0.5, 0) becomes
      // (1, 0.25, 0), and 0.25 is looked up at 4096.
      if (brightest > 1) {
        for (double& channel : shown) channel /= brightest;
      }
      const auto encoded = [&](double channel) -> std::uint32_t {
        return encoded_[static_cast<std::size_t>(std::lround(channel * kEncodingSteps))];
      };
      // The pixel keeps its own alpha; the one from `PackPixel` is masked away.
      pixel = (pixel & kAlphaMask) |
              (PackPixel(encoded(shown[0]), encoded(shown[1]), encoded(shown[2])) & kColorMask);
    }
  }

 private:
  HighRangeTransfer transfer_;
  Matrix toSrgb_;
  /// The row of `ToXyz` that gives Y.
  Vector luminance_;
  std::array<double, kFullSample + 1> light_{};
  std::array<std::uint8_t, kEncodingSteps + 1> encoded_{};
};

}  // namespace

// Each call fills both tables anew, so one result is best used for all rows of a picture.
std::unique_ptr<PictureColors> NewHighRangeColors(HighRangeTransfer transfer,
                                                  const Chromaticities& primaries, bool fullRange) {
  return std::make_unique<HighRangeColors>(transfer, primaries, fullRange);
}

}  // namespace headless
