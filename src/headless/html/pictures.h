#pragma once

// Picture files of what CSS cannot draw.

#include <functional>
#include <optional>
#include <string>

#include "headless/graphics/cairo_port.h"

namespace headless {

/// Something to be painted, and the area of it that the picture shows.
struct Artwork {
  TWRect area;
  std::function<void(CairoPort&)> paint;
};

struct PictureFile {
  std::string bytes;
  /// With its point.
  WideView extension;
};

struct RasterSettings {
  /// JPEG has no transparency, so a picture that has some is a PNG whatever is asked for.
  enum class Format { kPng, kJpeg, kJpegForPhotographs };

  double pixelsPerPoint = 1;
  Format format = Format::kJpegForPhotographs;
  /// From 0 to 8.
  std::uint32_t jpegQuality = 0;
};

// Both answer nothing when there is not enough memory.
std::optional<PictureFile> RenderRaster(const Artwork& artwork, const RasterSettings& settings);
std::optional<PictureFile> RenderSvg(const Artwork& artwork);

}  // namespace headless
