#include "headless/graphics/image_export.h"

#include <unordered_map>

#include "headless/graphics/image_encoders.h"
#include "headless/graphics/raster_image.h"
#include "headless/graphics/raster_source.h"

namespace headless {
namespace {

constexpr std::size_t kMaxPaletteEntries = 256;
constexpr std::size_t kRgbSize = 3;

/// Numbers RGB colours as they come.
class PaletteBuilder {
 public:
  /// False when the row has a colour for which there is no room.
  bool IndexRow(std::span<const std::uint8_t> colors, std::uint8_t* indexes) {
    std::uint32_t previous = 0;  // No packed pixel is 0.
    std::uint8_t index = 0;
    const std::uint8_t* end = colors.data() + colors.size();
    for (const std::uint8_t* color = colors.data(); color != end; color += kRgbSize) {
      const std::uint32_t packed = PackPixel(color[0], color[1], color[2]);
      if (packed != previous) {
        const auto [entry, isNew] = indexes_.try_emplace(packed, indexes_.size());
        if (indexes_.size() > kMaxPaletteEntries) return false;
        if (isNew) table_.bytes.insert(table_.bytes.end(), color, color + kRgbSize);
        previous = packed;
        index = entry->second;
      }
      *indexes++ = index;
    }
    return true;
  }

  const IndexedTable& Table() const { return table_; }

 private:
  std::unordered_map<std::uint32_t, std::uint8_t> indexes_;
  IndexedTable table_{.entrySize = kRgbSize};
};

}  // namespace

ImagePtr ImageExport::ReduceToPalette(const PlexoImage& image) {
  if (image.ColorSpace().family != ColorFamily::kRgb || image.ColorSpace().hasAlpha ||
      image.IsSmooth()) {
    return nullptr;
  }
  const auto space = std::make_shared<PlexoColorSpace>(
      PlexoColorSpace{.family = ColorFamily::kIndexed, .base = image.Format().colorSpace});
  ImagePtr indexed = RasterImage::Create(image.Width(), image.Height(), {space});
  if (!indexed) return nullptr;

  PaletteBuilder palette;
  for (std::uint32_t y = 0; y < image.Height(); ++y) {
    if (!palette.IndexRow(image.Row(y), indexed->Row(y).data())) return nullptr;
  }
  space->table = palette.Table();
  return indexed;
}

bool ImageExport::CanKeepPalette(const PlexoImage& image) const {
  const PlexoColorSpace& space = image.ColorSpace();
  return space.family == ColorFamily::kIndexed && !space.hasAlpha &&
         space.table.EntryCount() <= kMaxPaletteEntries;
}

std::optional<ColorMode> ImageExport::GetColorMode(ColorFamily family) const {
  switch (family) {
    case ColorFamily::kGray:
      return ColorMode::kGray;
    case ColorFamily::kRgb:
      return ColorMode::kRgb;
    case ColorFamily::kCmyk:
      return ColorMode::kCmyk;
    case ColorFamily::kLab:
      return ColorMode::kLab;
    default:
      return std::nullopt;
  }
}

InterfacePtr<IRasterSource> ImageExport::NewSource(std::shared_ptr<const PlexoImage> image,
                                                   const ImageDescription& from,
                                                   const ImageDescription& to) {
  return NewRasterSource(std::move(image), from, to);
}

bool ImageExport::ExportPng(IRasterSource& source, const ImageDescription& image,
                            const PngSettings& settings, ITWStream& stream) {
  return EncodePng(source, image, settings, stream);
}

bool ImageExport::ExportJpeg(IRasterSource& source, const ImageDescription& image,
                             std::uint32_t quality, ITWStream& stream) {
  return EncodeJpeg(source, image, quality, stream);
}

bool ImageExport::WriteImage(std::shared_ptr<const PlexoImage> image, ITWStream& stream) {
  const PixelFormat format = image->Format();
  const PlexoColorSpace& space = *format.colorSpace;
  if (space.family != ColorFamily::kGray && space.family != ColorFamily::kRgb) return false;

  const ImageDescription to{
      {.width = image->Width(),
       .height = image->Height(),
       .bitsPerComponent = kBitsPerByte,
       .colorMode = *GetColorMode(space.family),
       .components = static_cast<std::uint32_t>(space.NumComponents())},
      space.profile ? NewCalColorSpace(space.profile) : NewBaseColorSpace(space.family)};
  ImageDescription from = to;
  from.attributes.bitsPerComponent = format.bitsPerComponent;
  if (space.hasAlpha) from.attributes.alphaKind = AlphaKindOf(format);

  const auto source = NewRasterSource(std::move(image), from, to);
  return source && EncodePng(*source, to, {.alpha = space.hasAlpha}, stream);
}

}  // namespace headless
