#pragma once

// A PNG's embedded colour profile, read past libpng's own checks of it.

#include <png.h>

#include <optional>
#include <string>

namespace headless {

/// Makes libpng keep the iCCP chunk as it stands, in place of checking its profile. libpng drops a
/// profile whose header it finds fault with (a rendering intent that is out of range, for one),
/// while Little CMS reads it, and viewers show the picture through it. Call before reading.
void KeepProfileChunk(png_structp png);

/// The inflated profile of the first iCCP chunk that `KeepProfileChunk` kept, once the header has
/// been read. Nothing when there is none, or it cannot be inflated.
std::optional<std::string> ProfileOfPng(png_structp png, png_infop info);

}  // namespace headless
