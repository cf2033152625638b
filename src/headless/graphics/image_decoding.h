#pragma once

// What the PNG and the JPEG decoder share.

#include <string_view>

#include "headless/graphics/image_decoders.h"

namespace headless {

/// Why a file was read only in part, after what went wrong.
inline constexpr std::string_view kPartReadNote = "; what could be read is drawn";
inline constexpr std::string_view kEndsEarly = "the file ends early";
inline constexpr std::string_view kTooLarge = "it is too large to be drawn";

/// Null when it is too large, or there is no memory for it.
SurfacePtr NewDecodingSurface(bool alpha, std::uint32_t width, std::uint32_t height);
void PremultiplyPixels(cairo_surface_t* surface);
/// The first `rows` rows, with transparency below them. Null when there is no memory for them.
SurfacePtr KeepRows(cairo_surface_t* surface, int rows);

ImageReading DecodePng(std::string_view bytes);
ImageReading DecodeJpeg(std::string_view bytes, ImageSize needed, WorkPool* helpers);

}  // namespace headless
