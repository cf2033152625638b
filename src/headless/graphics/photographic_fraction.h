#pragma once

#include <functional>

#include "host/graphics.h"

namespace headless {

/// The 8-bit samples of a part of one row.
using RowPartReader = std::function<std::span<const std::uint8_t>(const PixelRect& part)>;

/// How much of an image, from 0 to 1, looks like a photograph: is continuous tone. It looks at a
/// few hundred small patches: in type and flat art one colour, the ground, fills much of each, and
/// in a photograph none does.
double PhotographicFraction(std::uint32_t width, std::uint32_t height, const RowPartReader& read);

}  // namespace headless
