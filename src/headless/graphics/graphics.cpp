#include "headless/graphics/graphics.h"

#include "headless/graphics/cairo_support.h"
#include "headless/graphics/raster_image.h"
#include "headless/workers/raster_port.h"

namespace headless {
namespace {

/// Tells by the polygon through all its points, which for an outline turns as the curves do.
bool RunsClockwise(const PlexoPath& path) {
  double area = 0;
  PathElement start{};
  PathElement previous{};
  for (const PathElement& element : path) {
    if (element.code == PathCode::kMove) start = previous = element;
    area += (double{previous.x} - start.x) * (double{element.y} - start.y) -
            (double{element.x} - start.x) * (double{previous.y} - start.y);
    previous = element;
  }
  return area >= 0;
}

/// Each point takes the code of the segment that led away from it.
PlexoPath Reversed(const PlexoPath& path) {
  PlexoPath reversed;
  PathCode code = PathCode::kMove;
  for (auto element = path.rbegin(); element != path.rend(); ++element) {
    reversed.push_back({code, element->x, element->y});
    code = element->code == PathCode::kClose ? PathCode::kLine : element->code;
  }
  return reversed;
}

}  // namespace

std::uint64_t Graphics::MaxImagePixels() const { return kMaxImagePixels; }

std::uint32_t Graphics::MaxImageSide() const { return kMaxCoordinate; }

ImagePtr Graphics::NewImage(std::uint32_t width, std::uint32_t height, const PixelFormat& format) {
  return RasterImage::Create(width, height, format);
}

std::unique_ptr<PlexoRasterPort> Graphics::NewImagePort(std::uint32_t width, std::uint32_t height,
                                                        bool alpha) {
  return NewRasterPort(width, height, alpha);
}

PlexoPath Graphics::Union(const PlexoPath& a, const PlexoPath& b) const {
  // Outlines that turn the same way cannot cancel each other where they overlap.
  const PlexoPath added = RunsClockwise(a) == RunsClockwise(b) ? b : Reversed(b);
  PlexoPath both = a;
  both.insert(both.end(), added.begin(), added.end());
  return both;
}

}  // namespace headless
