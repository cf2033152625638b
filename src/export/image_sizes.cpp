#include "export/image_sizes.h"

#include <cmath>

#include "shared/configuration_file.h"
#include "shared/export_options.h"

namespace brod {
namespace {

/// How the small images of an article are sized.
struct Screen {
  std::uint32_t wide;
  std::uint32_t narrow;
  PerOrientation<PixelSize> scrubber;
  std::uint32_t tocSide;
  double thumbnailFactor;
};

constexpr Screen kStandardScreen = {1024, 768, {{125, 166}, {221, 166}}, 70, 0.25};

constexpr Screen kKnownScreens[] = {
    {2048, 1536, {{250, 332}, {442, 332}}, 140, 0.25},
    kStandardScreen,
    {480, 320, {{58, 76}, {101, 76}}, 70, 0.28125},
    {960, 640, {{58, 76}, {101, 76}}, 120, 0.28125},
};

std::uint32_t Scaled(double length, double numerator, double denominator) {
  return static_cast<std::uint32_t>(std::llround(length * numerator / denominator));
}

/// Any other article has scrubbers of its own shape that fit into the standard screen's.
Screen ScreenFor(std::uint32_t narrow, std::uint32_t wide) {
  for (const Screen& screen : kKnownScreens) {
    if (screen.wide == wide && screen.narrow == narrow) return screen;
  }
  const auto [maxWidth, maxHeight] = kStandardScreen.scrubber.landscape;
  PixelSize landscape{maxWidth, Scaled(narrow, maxWidth, wide)};
  if (landscape.height > maxHeight) landscape = {Scaled(wide, maxHeight, narrow), maxHeight};
  const PixelSize portrait{Scaled(narrow, maxHeight, wide), maxHeight};
  return {wide,
          narrow,
          {portrait, landscape},
          kStandardScreen.tocSide,
          kStandardScreen.thumbnailFactor};
}

ArticleImageSizes SizesFor(const Screen& screen, std::uint32_t resolution) {
  const PerOrientation<PixelSize> pages{{screen.narrow, screen.wide}, {screen.wide, screen.narrow}};
  ArticleImageSizes sizes;
  for (const Orientation orientation : kOrientations) {
    const PixelSize page = pages[orientation];
    sizes[orientation] = {
        .page = page,
        .thumbnail = {static_cast<std::uint32_t>(page.width * screen.thumbnailFactor),
                      static_cast<std::uint32_t>(page.height * screen.thumbnailFactor)},
        .scrubber = screen.scrubber[orientation],
        .toc = {screen.tocSide, screen.tocSide},
    };
  }
  sizes.resolution = resolution;
  return sizes;
}

}  // namespace

ArticleImageSizes ComputeArticleImageSizes(std::uint32_t narrow, std::uint32_t wide) {
  if (narrow == 0 || wide == 0) return SizesFor(kStandardScreen, kScreenResolution);
  return SizesFor(ScreenFor(narrow, wide), GetConfiguredImageResolution());
}

}  // namespace brod
