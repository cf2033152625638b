#pragma once

#include "host/image_export.h"

namespace headless {

/// See `IImageExport::NewSource`.
InterfacePtr<IRasterSource> NewRasterSource(std::shared_ptr<const PlexoImage> image,
                                            const ImageDescription& from,
                                            const ImageDescription& to);

/// A source of its own that reads what `source` reads, to be used on another thread: nothing of
/// the two is shared but the image, which neither changes. Null when `source` is not one of
/// `NewRasterSource`.
InterfacePtr<IRasterSource> CopyRasterSource(IRasterSource& source);

}  // namespace headless
