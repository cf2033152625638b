#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace headless {

/// The highest value of an 8-bit sample.
inline constexpr std::uint8_t kFullSample = 255;

/// The sample nearest to a value from 0 to 1.
inline std::uint8_t ToSample(float value) {
  return value > 0 ? static_cast<std::uint8_t>(std::lround(std::min(value, 1.0F) * kFullSample))
                   : 0;
}

/// A pixel as Cairo keeps it.
constexpr std::uint32_t PackPixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                                  std::uint32_t alpha = kFullSample) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr std::uint8_t Premultiply(unsigned sample, unsigned alpha) {
  return static_cast<std::uint8_t>((sample * alpha + kFullSample / 2) / kFullSample);
}

constexpr std::uint8_t Unpremultiply(unsigned sample, unsigned alpha) {
  if (alpha == 0) return 0;
  return static_cast<std::uint8_t>((std::min(sample, alpha) * kFullSample + alpha / 2) / alpha);
}

}  // namespace headless
