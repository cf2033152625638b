#pragma once

#include <concepts>
#include <new>

#include "host/error_code.h"
#include "host/graphics.h"

namespace brod {

/// sRGB, or device RGB in a host that has no such profile.
ColorSpacePtr CreateRgbColorSpace(bool alpha);

/// A copy of that part of an 8-bit RGB image, cut at its right and bottom edges. Null for any other
/// image, and when nothing is left.
ImagePtr CropRasterImage(const PlexoImage& image, PixelRect rect);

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
