/*
 * Builds functions that turn packed 8-bit colours into grey or RGB. `NewColorConverter` picks a
 * way by the family of the source and calls itself for what remains, so steps chain: a DeviceN
 * colour over CMYK is mixed into inks, the inks become device RGB, and that passes unchanged or
 * through profiles into the target. The functions hold copies of what they need and can outlive
 * the colour spaces they were made from.
 */
#include "headless/graphics/color_converter.h"

#include "headless/graphics/color_profile.h"
#include "headless/graphics/samples.h"

namespace headless {
namespace {

constexpr std::size_t kCmykComponents = 4;

void Require(bool condition, const char* otherwise) {
  if (!condition) throw VXL_NT_MT::CVXLError(GraphicsError::kInvalidRequest, otherwise);
}

/// The host has no press profile, so each ink simply takes away its own share of the light.
Colors CmykToRgb(const Colors& inks) {
  Colors colors;
  // Bytes at the end that do not make up a whole colour are left out.
  for (std::size_t at = 0; at + kCmykComponents <= inks.size(); at += kCmykComponents) {
    // Black dims what the other inks leave: with no cyan and a black of 155, light is 100 and red
    // comes out as 100.
    const unsigned light = kFullSample - inks[at + kCmykComponents - 1];
    for (std::size_t ink = 0; ink < kCmykComponents - 1; ++ink) {
      colors.push_back(Premultiply(kFullSample - inks[at + ink], light));
    }
  }
  return colors;
}

/// A component of the colour where there is no colorant at all.
float BlankComponent(ColorFamily family, std::size_t component) {
  // An 8-bit Lab sample stores its two colour axes around 128, so neutral is 128 / 255 and not 0.
  constexpr float kNeutralLabAxis = 128.0F / kFullSample;
  if (family == ColorFamily::kCmyk) return 0;
  return family == ColorFamily::kLab && component > 0 ? kNeutralLabAxis : 1;
}

/// Each colorant moves the colour from blank towards its own, as far as its tint says.
Colors MixColorants(const Colors& tints, const PlexoColorSpace& space) {
  // `space.base` must be set, which `ThroughBase` has checked before any colour gets here.
  const std::size_t count = space.NumColorComponents();
  const std::size_t components = space.base->NumColorComponents();
  Require(count > 0 && space.colorants.size() == count, "missing colorant");
  for (const Colorant& colorant : space.colorants) {
    Require(colorant.color.size() == components, "colorant without a colour");
  }

  Colors colors;
  for (std::size_t at = 0; at + count <= tints.size(); at += count) {
    for (std::size_t component = 0; component < components; ++component) {
      const float blank = BlankComponent(space.base->family, component);
      float value = blank;
      for (std::size_t index = 0; index < count; ++index) {
        const float tint = static_cast<float>(tints[at + index]) / kFullSample;
        // In an RGB base, a tint of 51 (0.2) of a colorant whose red is 0 gives 1 + 0.2 * (0 - 1)
        // = 0.8. The shifts of several colorants add up, so their order does not matter.
        value += tint * (space.colorants[index].color[component] - blank);
      }
      colors.push_back(ToSample(value));
    }
  }
  return colors;
}

ColorConverter ThroughBase(const PlexoColorSpace& from, const PlexoColorSpace& to) {
  Require(from.base != nullptr, "no base colour space");
  // The rest of the way is built at once, so a base that cannot be converted raises here and not
  // at the first colour.
  return [from, rest = NewColorConverter(*from.base, to)](const Colors& colors) {
    return rest(MixColorants(colors, from));
  };
}

ColorConverter ThroughProfiles(const PlexoColorSpace& from, const PlexoColorSpace& to) {
  return [transform = ColorTransform(from, to), inSize = from.NumColorComponents(),
          outSize = to.NumColorComponents()](const Colors& colors) {
    // The two sides may differ in size: 30 bytes of Lab are 10 colours and become 10 bytes of
    // grey.
    Colors converted(colors.size() / inSize * outSize);
    transform.Apply(colors.data(), converted.data(), colors.size() / inSize);
    return converted;
  };
}

}  // namespace

bool IsSameColor(const PlexoColorSpace& from, const PlexoColorSpace& to) {
  // A space without a profile matches every space of its family.
  return from.family == to.family && (!from.profile || !to.profile || from.profile == to.profile);
}

ColorConverter NewColorConverter(const PlexoColorSpace& from, const PlexoColorSpace& to) {
  Require(to.family == ColorFamily::kGray || to.family == ColorFamily::kRgb, "not grey or RGB");
  if (IsSameColor(from, to)) return [](Colors colors) { return colors; };
  switch (from.family) {
    case ColorFamily::kCmyk:
      // Device RGB has no profile, so for an RGB target the rest is the function that changes
      // nothing.
      return [rest = NewColorConverter({ColorFamily::kRgb}, to)](const Colors& inks) {
        return rest(CmykToRgb(inks));
      };
    case ColorFamily::kSeparation:
    case ColorFamily::kDeviceN:
      return ThroughBase(from, to);
    default:
      return ThroughProfiles(from, to);
  }
}

}  // namespace headless
