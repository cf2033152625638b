/*
 * Reduces an image's colour space to one colour family and, where the samples need it, a byte
 * palette, and builds from these the attributes that the host's exporters take.
 * BuildImageAttributes gets both from DescribeColors, which looks for separations, then for
 * DeviceN spaces that are plain process colour, then for indexed spaces. Palettes are either
 * copied in their base colours or run through the host's colour engine. No state is kept between
 * calls, and the image is only read.
 */
#include "rendering/image_attributes.h"

#include <algorithm>

namespace brod {
namespace {

constexpr int kFullTint = 255;

std::vector<std::string> ProcessColorantNames(ColorFamily family) {
  switch (family) {
    case ColorFamily::kGray:
      return {"Gray"};
    case ColorFamily::kRgb:
      return {"Red", "Green", "Blue"};
    case ColorFamily::kCmyk:
      return {"Cyan", "Magenta", "Yellow", "Black"};
    // Other families have no names here, so in IsProcessColorSpace a named colorant over such a
    // base matches nothing.
    default:
      return {};
  }
}

/// The table's base colours, without what stands before each.
std::vector<std::uint8_t> BuildRawPalette(const PlexoColorSpace& indexed) {
  const IndexedTable& table = indexed.table;
  const std::size_t components = indexed.base->NumColorComponents();
  // An entry can be longer than its colour, with the surplus bytes in front. Without a surplus
  // there is nothing to cut.
  if (table.entrySize <= components) return table.bytes;

  std::vector<std::uint8_t> palette;
  // Counting from 1 puts `end` just past the entry. With entries of 4 bytes and 3 components,
  // entry 2 ends at byte 8, and bytes 5 to 7 are taken.
  for (std::size_t entry = 1; entry <= table.EntryCount(); ++entry) {
    const std::uint8_t* end = table.bytes.data() + entry * table.entrySize;
    palette.insert(palette.end(), end - components, end);
  }
  return palette;
}

/// The colour in `destination` of each sample of a one-channel image.
std::vector<std::uint8_t> BuildSeparationTable(const PlexoImage& image,
                                               const PlexoColorSpace& destination) {
  const auto [low, high] = image.Format().decode;
  std::vector<std::uint8_t> table;
  for (int sample = 0; sample <= kFullTint; ++sample) {
    // The decode range is applied here, so an inverted image needs no other care: with a range of
    // 1 to 0, sample 0 becomes tint 1 and sample 255 becomes tint 0.
    const float tint[] = {low + (high - low) * (static_cast<float>(sample) / kFullTint)};
    for (const float component :
         host::ColorEngine().ConvertOneColor(tint, image.ColorSpace(), destination)) {
      // The cast drops the fraction, so 0.5 becomes 127. It relies on components from 0 to 1.
      table.push_back(static_cast<std::uint8_t>(component * kFullTint));
    }
  }
  return table;
}

/// The colours as the exporter is to see them.
struct DescribedColors {
  ColorFamily family;
  std::vector<std::uint8_t> palette = {};
};

DescribedColors DescribeColors(const PlexoImage& image, const PlexoColorSpace& destination) {
  const PlexoColorSpace& space = image.ColorSpace();
  if (space.family == ColorFamily::kSeparation) {
    return {destination.family, BuildSeparationTable(image, destination)};
  }
  // Has to come before the next line, which would hand back such a space as DeviceN instead of as
  // its base.
  if (IsProcessColorSpace(space)) return {space.base->family};
  if (space.family != ColorFamily::kIndexed || !space.base) return {space.family};

  const ColorFamily base = space.base->family;
  // The table is converted and the family changes with it, so that the bytes and the colour mode
  // agree.
  if (base == ColorFamily::kSeparation || base == ColorFamily::kDeviceN) {
    return {destination.family, ConvertIndexedPalette(image, destination)};
  }
  return {base, BuildRawPalette(space)};
}

}  // namespace

std::optional<ImageAttributes> BuildImageAttributes(const PlexoImage& image,
                                                    const PlexoColorSpace& destination,
                                                    std::int32_t resolution) {
  DescribedColors colors = DescribeColors(image, destination);
  const std::optional<ColorMode> mode = host::ImageExport().GetColorMode(colors.family);
  if (!mode) return std::nullopt;

  const PixelFormat& format = image.Format();
  const PlexoColorSpace& space = image.ColorSpace();
  ImageAttributes attributes{.width = image.Width(),
                             .height = image.Height(),
                             .bitsPerComponent = format.bitsPerComponent,
                             .colorMode = *mode,
                             .components = static_cast<std::uint32_t>(space.NumComponents()),
                             .resolution = resolution * kResolutionUnit,
                             .palette = std::move(colors.palette)};
  if (space.family == ColorFamily::kGray && format.BitsPerPixel() == 1) {
    attributes.zeroIsWhite = false;
  }
  if (space.hasAlpha) attributes.alphaKind = AlphaKindOf(format);
  return attributes;
}

// The image must be indexed and have a base, which DescribeColors checks before it calls. The
// conversion starts from the base, since that is what the raw palette is written in.
std::vector<std::uint8_t> ConvertIndexedPalette(const PlexoImage& image,
                                                const PlexoColorSpace& destination) {
  const PlexoColorSpace& indexed = image.ColorSpace();
  return host::ColorEngine().ConvertColors(BuildRawPalette(indexed), *indexed.base, destination);
}

// Works on a copy, because others may share the object that was passed in. Without alpha the same
// pointer comes back, so the result isn't always a new object.
ColorSpacePtr ColorSpaceWithoutAlpha(ColorSpacePtr colorSpace) {
  if (!colorSpace->hasAlpha) return colorSpace;
  const auto opaque = std::make_shared<PlexoColorSpace>(*colorSpace);
  opaque->hasAlpha = false;
  return opaque;
}

bool IsProcessColorSpace(const PlexoColorSpace& colorSpace) {
  const std::vector<Colorant>& colorants = colorSpace.colorants;
  // The count matters as well as the names: Cyan and Magenta alone over a CMYK base are 2
  // colorants against 4 components, and fail.
  if (colorSpace.family != ColorFamily::kDeviceN || !colorSpace.base ||
      std::ranges::any_of(colorants, &Colorant::spot) ||
      colorants.size() != colorSpace.base->NumColorComponents()) {
    return false;
  }
  const ColorFamily base = colorSpace.base->family;
  // Lab has no entry in ProcessColorantNames, so for it the matching count is enough.
  return base == ColorFamily::kLab ||
         std::ranges::equal(colorants, ProcessColorantNames(base), {}, &Colorant::name);
}

}  // namespace brod
