#pragma once

// What the JPEG encoder and what foretells its files share.

#include "headless/graphics/codec_errors.h"
#include "host/image_export.h"

namespace headless {

/// Sets up `jpeg` for the image, and writes what comes before the rows. `drawn`: the rows come as
/// drawn, four bytes a pixel, which changes nothing in the file.
void BeginJpeg(jpeg_compress_struct& jpeg, const ImageDescription& image, std::uint32_t quality,
               bool ownTables, bool drawn);

}  // namespace headless
