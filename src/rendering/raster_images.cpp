#include "rendering/raster_images.h"

#include <algorithm>

namespace brod {

ColorSpacePtr CreateRgbColorSpace(bool alpha) {
  if (auto profile = host::ColorEngine().GetSrgbProfile()) return NewCalColorSpace(profile, alpha);
  return NewBaseColorSpace(ColorFamily::kRgb, alpha);
}

ImagePtr CropRasterImage(const PlexoImage& image, PixelRect rect) {
  rect.right = std::min(rect.right, image.Width());
  rect.bottom = std::min(rect.bottom, image.Height());
  if (image.ColorSpace().family != ColorFamily::kRgb ||
      image.Format().bitsPerComponent != kBitsPerByte || rect.IsEmpty()) {
    return nullptr;
  }

  ImagePtr part = host::Graphics().NewImage(rect.Width(), rect.Height(), image.Format());
  if (!part) return nullptr;
  const std::size_t start = rect.left * image.ColorSpace().NumComponents();
  for (std::uint32_t y = 0; y < rect.Height(); ++y) {
    const auto row = part->Row(y);
    std::ranges::copy(image.Row(rect.top + y).subspan(start, row.size()), row.begin());
  }
  return part;
}

std::vector<PixelRect> CutIntoTiles(const PlexoImage& image, const PixelSize& maxTileSize) {
  const std::uint32_t width = maxTileSize.width > 0 ? maxTileSize.width : image.Width();
  const std::uint32_t height = maxTileSize.height > 0 ? maxTileSize.height : image.Height();
  std::vector<PixelRect> rects;
  for (std::uint32_t y = 0; y < image.Height(); y += height) {
    for (std::uint32_t x = 0; x < image.Width(); x += width) {
      rects.push_back(
          {x, y, std::min(x + width, image.Width()), std::min(y + height, image.Height())});
    }
  }
  return rects;
}

ErrorCode PortErrorToResult(GraphicsError error) {
  switch (error) {
    case GraphicsError::kNone:
      return kSuccess;
    case GraphicsError::kOutOfMemory:
      return kOutOfMemory;
    case GraphicsError::kCancelled:
      return kCancel;
    default:
      return kFailure;
  }
}

}  // namespace brod
