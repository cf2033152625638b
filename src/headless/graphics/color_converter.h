#pragma once

#include <functional>

#include "host/graphics.h"

namespace headless {

/// Colours of one byte to a component, one after another and without alpha.
using Colors = std::vector<std::uint8_t>;
using ColorConverter = std::function<Colors(Colors)>;

/// Whether grey or RGB samples stay as they are. A device's are taken for what they are said to be.
bool IsSameColor(const PlexoColorSpace& from, const PlexoColorSpace& to);

/// Into grey or RGB. Raises `CVXLError` when `to` is neither, or `from` is indexed or not
/// complete.
ColorConverter NewColorConverter(const PlexoColorSpace& from, const PlexoColorSpace& to);

}  // namespace headless
