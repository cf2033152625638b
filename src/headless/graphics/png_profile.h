#pragma once

// A PNG's embedded colour profile and its colour code points, read past libpng's own checks.

#include <png.h>

#include <optional>
#include <string>

#include "headless/graphics/coded_colors.h"

namespace headless {

/// Makes libpng keep the iCCP chunk as it stands, in place of checking its profile, and the cICP
/// chunk, which this libpng may not know. libpng drops a profile whose header it finds fault with
/// (a rendering intent that is out of range, for one), while Little CMS reads it, and viewers show
/// the picture through it. Call before reading.
void KeepColorChunks(png_structp png);

/// The inflated profile of the first iCCP chunk that `KeepProfileChunk` kept, once the header has
/// been read. Nothing when there is none, or it cannot be inflated.
std::optional<std::string> ProfileOfPng(png_structp png, png_infop info);

/// The first cICP chunk that `KeepColorChunks` kept, once the header has been read. Nothing when
/// there is none, or it is not four bytes long.
std::optional<CodePoints> CodePointsOfPng(png_structp png, png_infop info);

}  // namespace headless
