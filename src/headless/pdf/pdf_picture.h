#pragma once

#include <functional>
#include <optional>
#include <string>

#include "headless/graphics/image_decoders.h"

namespace headless {

/// Raises `CVXLError` when `done` is false: there was no room for a picture.
void RequireRoom(bool done);
/// Has `surface` carry `bytes` as data of that kind, for as long as it lives.
void AttachMimeData(cairo_surface_t* surface, const char* mimeType, std::string bytes);
/// How a PDF knows a picture of `file` at `size` in pixels, and so stores it once.
std::string PdfPictureName(const LXFile& file, ImageSize size);

/// Gives the bytes of the picture's file, or nothing when they cannot be read.
using FileBytes = std::function<std::optional<std::string>()>;

/// The surface that a PDF draws for `decoded`, an image as the image cache gives it for `needed`
/// pixels, of the file whose canonical path is `canonical`: at most `needed`, and carrying the JPEG
/// that the PDF is to store in place of its pixels, unless it must lose nothing. Its pixels are
/// only those that the PDF stores; a surface that carries a JPEG has one pixel, and is drawn
/// stretched over the picture's place all the same. It is named as
/// `PdfPictureName` says. The same on every thread, and `decoded` is only read. Raises `CVXLError`
/// when there is no room for it.
SurfacePtr PdfPictureOf(const DecodedImage& decoded, ImageSize needed, const LXFile& canonical,
                        std::uint32_t quality, const FileBytes& fileBytes);

}  // namespace headless
