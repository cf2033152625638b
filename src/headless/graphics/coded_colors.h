#pragma once

// Pictures whose colours are named by the code points of the video standards, as a PNG's cICP chunk
// names them, in place of a profile.

#include <cstdint>
#include <memory>
#include <string>

#include "headless/graphics/picture_colors.h"

namespace headless {

/// The numbers of a cICP chunk.
struct CodePoints {
  std::uint8_t primaries = 0;
  std::uint8_t transfer = 0;
  /// 0 for samples that are red, green and blue; other numbers are matrices for luma and chroma.
  std::uint8_t matrix = 0;
  /// 0 when black and white lie at 16 and 235 of 255, as in video.
  std::uint8_t fullRange = 1;
};

struct CodedColors {
  /// Null when there is nothing to convert: the samples are sRGB, or cannot be drawn.
  std::unique_ptr<PictureColors> colors;
  /// Why the code points cannot be drawn, as a clause that says the picture is drawn as sRGB.
  /// Empty when they can.
  std::string problem;
};

/// Draws the primaries of sRGB and BT.709, Display P3 and BT.2020, all with the white of D65, with
/// the transfers of sRGB, BT.709 (and of BT.2020 and BT.601, which are the same), linear light and
/// the gammas 2.2 and 2.8, through a profile made for them. Pictures of the high dynamic range
/// transfers PQ and HLG come down to what a screen of standard range shows: their reference white
/// of 203 cd/m2 becomes the screen's white (see `NewHighRangeColors`).
CodedColors ColorsOfCodePoints(const CodePoints& points);

}  // namespace headless
