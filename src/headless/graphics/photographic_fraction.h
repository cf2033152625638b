#pragma once

#include <functional>

#include "host/graphics.h"

namespace headless {

/// How many rows high the patches are that `PhotographicFraction` looks at. It reads each patch's
/// rows from the top down.
inline constexpr std::uint32_t kPhotographicPatchSide = 16;

/// How many rows of an image of `height` the patches take.
std::uint32_t PhotographicRowCount(std::uint32_t height);

/// The 8-bit samples of a part of one row.
using RowPartReader = std::function<std::span<const std::uint8_t>(const PixelRect& part)>;

/// How much of an image, from 0 to 1, looks like a photograph: is continuous tone. It looks at a
/// few hundred small patches: in type and flat art one colour, the ground, fills much of each, and
/// in a photograph none does.
double PhotographicFraction(std::uint32_t width, std::uint32_t height, const RowPartReader& read);

}  // namespace headless
