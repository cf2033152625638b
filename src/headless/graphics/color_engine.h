#pragma once

#include <map>

#include "host/graphics.h"

namespace headless {

/// Finds named profiles in the "color/icc" and "icc" folders of the user's and the system's data.
class ColorEngine final : public CTWUnknown<IColorEngine> {
 public:
  using CTWUnknown::CTWUnknown;

  ColorProfilePtr GetSrgbProfile() override;
  ColorProfilePtr FindProfile(std::string_view description) override;
  std::vector<std::uint8_t> ConvertColors(std::span<const std::uint8_t> colors,
                                          const PlexoColorSpace& from,
                                          const PlexoColorSpace& to) override;
  std::vector<float> ConvertOneColor(std::span<const float> color, const PlexoColorSpace& from,
                                     const PlexoColorSpace& to) override;

 private:
  ColorProfilePtr srgb_;
  /// Every answer so far, null ones too.
  std::map<std::string, ColorProfilePtr, std::less<>> found_;
};

}  // namespace headless
