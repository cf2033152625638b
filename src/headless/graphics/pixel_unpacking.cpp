/*
 * Reads pixels as whole 32-bit numbers and takes the samples out by shifts, laying them on white
 * by adding 255 less alpha to each colour.
 */
#include "headless/graphics/pixel_unpacking.h"

#include "headless/graphics/samples.h"

namespace headless {

void UnpackWithAlpha(const std::uint32_t* pixel, std::size_t count, std::uint8_t* out) {
  for (const std::uint32_t* end = pixel + count; pixel != end; ++pixel, out += 4) {
    const std::uint32_t value = *pixel;
    out[0] = static_cast<std::uint8_t>(value >> 16);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    out[2] = static_cast<std::uint8_t>(value);
    out[3] = static_cast<std::uint8_t>(value >> 24);
  }
}

void PutOnWhite(std::span<std::uint32_t> pixels) {
  constexpr std::uint32_t kEachColor = PackPixel(1, 1, 1, 0);
  constexpr std::uint32_t kOpaque = PackPixel(0, 0, 0, kFullSample);
  // For 0x80400000 the inverted alpha is 0x7f, which makes red 0x40 + 0x7f = 0xbf, and green and
  // blue 0x7f. The colours must be premultiplied, or a sum could carry into the next sample; the
  // filler then replaces alpha.
  for (std::uint32_t& pixel : pixels) pixel = (pixel + (~pixel >> 24) * kEachColor) | kOpaque;
}

void UnpackOnWhite(const std::uint32_t* pixel, std::size_t count, std::uint8_t* out) {
  constexpr std::uint32_t kEachColor = PackPixel(1, 1, 1, 0);
  for (const std::uint32_t* end = pixel + count; pixel != end; ++pixel, out += 3) {
    // No premultiplied sample exceeds alpha, so none of the three sums carries into the next.
    const std::uint32_t value = *pixel + (~*pixel >> 24) * kEachColor;
    out[0] = static_cast<std::uint8_t>(value >> 16);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    out[2] = static_cast<std::uint8_t>(value);
  }
}

}  // namespace headless
