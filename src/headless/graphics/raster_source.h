#pragma once

#include "headless/graphics/photographic_fraction.h"
#include "host/image_export.h"

namespace headless {

/// See `IImageExport::NewSource`.
InterfacePtr<IRasterSource> NewRasterSource(std::shared_ptr<const PlexoImage> image,
                                            const ImageDescription& from,
                                            const ImageDescription& to);

class RasterImage;

/// The image that `source` reads as it is, when that is a page image of 8-bit RGB whose pixels are
/// kept as drawn (`RasterImage::DrawnRows`). Null otherwise.
const RasterImage* DrawnImageOf(IRasterSource& source);

/// The `PhotographicFraction` of `image`, which `source` reads and `read` reads of it. When
/// `source` reads an image's RGB pixels as they are, and the image knows the fraction already
/// (`RasterImage::KnownPhotographicShare`), nothing is read.
double PhotographicFractionOf(IRasterSource& source, const ImageAttributes& image,
                              const RowPartReader& read);

/// Whether the pixels that `source` reads could not be made (`RasterImage::Failed`), so that what
/// was encoded from them is no image.
bool LacksPixels(IRasterSource& source);

/// Reads parts of rows of `source`, which must outlive it.
RowPartReader RowPartsOf(IRasterSource& source);
/// Reads parts of the rows of `image` as drawn, four bytes a pixel.
RowPartReader DrawnRowParts(const RasterImage& image);

/// A source of its own that reads what `source` reads, to be used on another thread: nothing of
/// the two is shared but the image, which neither changes. Null when `source` is not one of
/// `NewRasterSource`.
InterfacePtr<IRasterSource> CopyRasterSource(IRasterSource& source);

}  // namespace headless
