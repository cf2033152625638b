#pragma once

#include "host/image_export.h"

namespace brod {

/// Describes an image to the host's exporters. Colours that they could not work out themselves are
/// given as a table in `destination`. Nothing for an image with inks other than process colours.
std::optional<ImageAttributes> BuildImageAttributes(const PlexoImage& image,
                                                    const PlexoColorSpace& destination,
                                                    std::int32_t resolution);

/// The table of an indexed image, as colours of `destination`.
std::vector<std::uint8_t> ConvertIndexedPalette(const PlexoImage& image,
                                                const PlexoColorSpace& destination);

ColorSpacePtr ColorSpaceWithoutAlpha(ColorSpacePtr colorSpace);
/// Whether the colorants of a DeviceN colour space are just the components of its base, in order.
bool IsProcessColorSpace(const PlexoColorSpace& colorSpace);

}  // namespace brod
