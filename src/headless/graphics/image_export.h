#pragma once

#include "host/image_export.h"

namespace headless {

class ImageExport final : public CTWUnknown<IImageExport> {
 public:
  using CTWUnknown::CTWUnknown;

  ImagePtr ReduceToPalette(const PlexoImage& image) override;
  bool CanKeepPalette(const PlexoImage& image) const override;
  std::optional<ColorMode> GetColorMode(ColorFamily family) const override;
  InterfacePtr<IRasterSource> NewSource(std::shared_ptr<const PlexoImage> image,
                                        const ImageDescription& from,
                                        const ImageDescription& to) override;
  bool ExportPng(IRasterSource& source, const ImageDescription& image, const PngSettings& settings,
                 ITWStream& stream) override;
  bool ExportJpeg(IRasterSource& source, const ImageDescription& image, std::uint32_t quality,
                  ITWStream& stream) override;
  bool WriteImage(std::shared_ptr<const PlexoImage> image, ITWStream& stream) override;
};

}  // namespace headless
