/*
 * Counts a pixel's colour samples by family, and builds shared colour spaces, of which a
 * calibrated one takes its family from its profile.
 */
#include "host/color_space.h"

std::size_t PlexoColorSpace::NumColorComponents() const {
  switch (family) {
    case ColorFamily::kRgb:
    case ColorFamily::kLab:
      return 3;
    case ColorFamily::kCmyk:
      return 4;
    case ColorFamily::kDeviceN:
      return colorants.size();
    case ColorFamily::kGray:
    case ColorFamily::kSeparation:
    case ColorFamily::kIndexed:
      break;
  }
  // An indexed pixel is one index, however many components its base has.
  return 1;
}

ColorSpacePtr NewBaseColorSpace(ColorFamily family, bool alpha) {
  return std::make_shared<PlexoColorSpace>(PlexoColorSpace{family, alpha});
}

ColorSpacePtr NewCalColorSpace(ColorProfilePtr profile, bool alpha) {
  // Read before the move below empties `profile`.
  const ColorFamily family = profile->GetFamily();
  return std::make_shared<PlexoColorSpace>(PlexoColorSpace{family, alpha, std::move(profile)});
}
