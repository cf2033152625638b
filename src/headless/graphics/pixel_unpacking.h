#pragma once

// How the pixels of an image surface, 0xaarrggbb and premultiplied, become the rows of an image.

#include <cstddef>
#include <cstdint>
#include <span>

namespace headless {

/// Four bytes a pixel: red, green, blue, alpha, still premultiplied.
void UnpackWithAlpha(const std::uint32_t* pixel, std::size_t count, std::uint8_t* out);
/// Three bytes a pixel, on white.
void UnpackOnWhite(const std::uint32_t* pixel, std::size_t count, std::uint8_t* out);
/// In place: each pixel as `UnpackOnWhite` gives it, with an opaque filler, so that it reads as
/// blue, green, red and the filler in memory.
void PutOnWhite(std::span<std::uint32_t> pixels);

}  // namespace headless
