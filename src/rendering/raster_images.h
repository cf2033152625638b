#pragma once

#include <concepts>
#include <new>
#include <vector>

#include "host/error_code.h"
#include "host/graphics.h"
#include "shared/image_files.h"

namespace brod {

/// sRGB, or device RGB in a host that has no such profile.
ColorSpacePtr CreateRgbColorSpace(bool alpha);

/// A copy of that part of an 8-bit RGB image, cut at its right and bottom edges. Null for any other
/// image, and when nothing is left.
ImagePtr CropRasterImage(const PlexoImage& image, PixelRect rect);

/// The rectangles of the image's tiles, row by row; the last column and row end at its edges. A
/// side of 0 sets no limit.
std::vector<PixelRect> CutIntoTiles(const PlexoImage& image, const PixelSize& maxTileSize);

ErrorCode PortErrorToResult(GraphicsError error);

/// The code of `action`, or that of the graphics failure which it raises.
template <std::invocable Action>
ErrorCode CatchGraphicsErrors(Action action) {
  try {
    return action();
  } catch (const VXL_NT_MT::CVXLError& error) {
    return PortErrorToResult(error.Id());
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

}  // namespace brod
