#pragma once

#include <cairo.h>

#include <string>
#include <utility>

/// The least work that a page of the photograph document asks of these libraries, done the
/// plainest fast way: what the export is measured against.
namespace bench::floor {

/// Pixels to a point of the pages that the bench exports: 768 x 1024 points at 1536 x 2048.
inline constexpr double kPixelsPerPoint = 2;
inline constexpr double kPageWidth = 768;
inline constexpr double kPageHeight = 1024;
inline constexpr double kThumbnailScale = 0.25;
inline constexpr int kJpegQuality = 80;

enum class Format { kJpeg, kPng, kPdf };

/// An image surface that is destroyed with its owner.
class Surface {
 public:
  explicit Surface(cairo_surface_t* surface) : surface_(surface) {}
  Surface(Surface&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface() {
    if (surface_) cairo_surface_destroy(surface_);
  }
  cairo_surface_t* get() const { return surface_; }

 private:
  cairo_surface_t* surface_;
};

/// `photographN.jpg` of the working folder, decoded once at the fewest eighths of its size that
/// still cover `width` x `height` pixels.
Surface DecodePhotograph(int page, int width, int height);
/// The picture scaled to `width` x `height`: bilinear, as a picture within twice its size is
/// drawn, or `CAIRO_FILTER_GOOD` for one that is reduced further.
Surface Scaled(cairo_surface_t* picture, int width, int height,
               cairo_filter_t filter = CAIRO_FILTER_BILINEAR);

/// Draws the page's picture frame and its two columns of text in points.
void DrawPicture(cairo_t* cairo, cairo_surface_t* picture);
void DrawText(cairo_t* cairo, int page);

/// A whole page as pixels, `pixelsPerPoint` to a point.
Surface DrawPage(int page, cairo_surface_t* picture, double pixelsPerPoint);

std::string EncodeJpeg(cairo_surface_t* image);
std::string EncodePng(cairo_surface_t* image);

}  // namespace bench::floor
