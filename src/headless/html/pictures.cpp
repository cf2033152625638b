/*
 * Renders an Artwork into the bytes of a PNG, JPEG or SVG file. Both public functions make a cairo
 * surface and paint through PaintOn, which maps the artwork's area onto it. The raster way then
 * copies the pixels into an image and picks an encoder, while the SVG way collects what cairo
 * streams out.
 */
#include "headless/html/pictures.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>

#include "headless/graphics/image_encoders.h"
#include "headless/graphics/raster_image.h"
#include "host/image_export.h"

namespace headless {
namespace {

/// A larger picture gets a lower resolution: no reading device would show it.
constexpr double kMostPixels = 64e6;

/// Paints the artwork so that its area fills a surface of that size.
bool PaintOn(cairo_surface_t* surface, double width, double height, const Artwork& artwork) {
  const TWRect& area = artwork.area;
  CairoPort port(surface);
  // Moves the area's corner to the origin, then stretches each axis by itself, since the sides in
  // pixels have been fitted separately. With an area from 10 to 60 on a surface 100 wide, 35 lands
  // at (35 - 10) * 100 / 50 = 50.
  if (TryTransform(port.Context(),
                   TWMatrix::Translation(-area.left, -area.top) *
                       TWMatrix::Scaling(width / area.Width(), height / area.Height()))) {
    artwork.paint(port);
  }
  cairo_surface_flush(surface);
  return port.GetPendingError() == GraphicsError::kNone;
}

bool SuitsJpeg(const PlexoImage& image, RasterSettings::Format format) {
  if (image.ColorSpace().hasAlpha || format == RasterSettings::Format::kPng) return false;
  return format == RasterSettings::Format::kJpeg || image.IsSmooth();
}

cairo_status_t Append(void* text, const unsigned char* bytes, unsigned size) {
  static_cast<std::string*>(text)->append(bytes, bytes + size);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<PictureFile> RenderRaster(const Artwork& artwork, const RasterSettings& settings) {
  const TWRect& area = artwork.area;
  // The area must not be empty. For 1000 by 1000 points at 10 pixels per point, the limit gives
  // sqrt(64e6 / 1e6) = 8, and so 8000 by 8000 pixels.
  const double scale =
      std::min(settings.pixelsPerPoint, std::sqrt(kMostPixels / (area.Width() * area.Height())));
  const int width = SurfaceSideFor(area.Width() * scale);
  const int height = SurfaceSideFor(area.Height() * scale);

  const SurfacePtr surface = NewImageSurface(CAIRO_FORMAT_ARGB32, width, height);
  if (!surface || !PaintOn(surface.get(), width, height, artwork)) return std::nullopt;
  // An alpha channel is kept only if the surface is not opaque, and this in turn decides whether
  // JPEG is possible.
  const auto image = RasterImage::CreateRgb(width, height, !IsOpaque(surface.get()));
  if (!image) return std::nullopt;
  image->CopyFrom(surface.get());

  MemoryStream stream;
  const bool jpeg = SuitsJpeg(*image, settings.format);
  const bool encoded = jpeg ? EncodeRgbAsJpeg(image, settings.jpegQuality, stream)
                            : host::ImageExport().WriteImage(image, stream);
  if (!encoded) return std::nullopt;
  return PictureFile{stream.Bytes(), jpeg ? u".jpg" : u".png"};
}

std::optional<PictureFile> RenderSvg(const Artwork& artwork) {
  const double width = artwork.area.Width();
  const double height = artwork.area.Height();
  // Stands outside the block because the surface writes into its bytes for as long as it lives.
  PictureFile file{.extension = u".svg"};
  {
    const SurfacePtr surface =
        OwnSurface(cairo_svg_surface_create_for_stream(Append, &file.bytes, width, height));
    if (!surface || !PaintOn(surface.get(), width, height, artwork)) return std::nullopt;
    // Cairo writes the end of the SVG only now, so the status has to be read after this.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  }
  return file;
}

}  // namespace headless
