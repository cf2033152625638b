#pragma once

#include "host/image_export.h"

namespace headless {

/// See `IImageExport::NewSource`.
InterfacePtr<IRasterSource> NewRasterSource(std::shared_ptr<const PlexoImage> image,
                                            const ImageDescription& from,
                                            const ImageDescription& to);

}  // namespace headless
