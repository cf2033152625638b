#pragma once

// Pictures of a high dynamic range, shown on a screen of the standard range.

#include <memory>

#include "headless/graphics/picture_colors.h"

namespace headless {

/// The transfers of high dynamic range video.
enum class HighRangeTransfer {
  /// Perceptual quantization: samples stand for absolute light, up to 10,000 cd/m2.
  kPq,
  /// Hybrid log-gamma: samples stand for the light of the scene, which the screen then brightens.
  kHlg,
};

/// Light of 203 cd/m2, the reference white of both transfers, becomes the white of sRGB, and what
/// lies below it keeps its light: a PQ picture as it is, an HLG one as a screen of 1000 cd/m2 shows
/// it (with a system gamma of 1.2 over the luminance, which puts reference white at three
/// quarters of the samples). In linear light the primaries become sRGB's, a colour beyond them
/// loses what is negative, and one brighter than white in any channel is darkened as a whole
/// until that channel is white, which keeps its hue: highlights are clipped, not rolled off.
/// Samples of `fullRange` false have black and white at 16 and 235. The 8-bit samples of a
/// 16-bit picture are converted, which keeps each within a level or two of its colour.
std::unique_ptr<PictureColors> NewHighRangeColors(HighRangeTransfer transfer,
                                                  const Chromaticities& primaries, bool fullRange);

/// The samples of 0 to 1 that stand for black and white when the range is not full.
inline constexpr double kNarrowBlack = 16.0 / 255;
inline constexpr double kNarrowSpan = 219.0 / 255;

}  // namespace headless
