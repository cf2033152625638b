/*
 * Turns a photograph and a page number into encoded page images. DecodePhotograph gives the
 * picture, DrawPage lays it out with DrawPicture and DrawText, Scaled resizes a finished surface,
 * and EncodeJpeg or EncodePng returns the file's bytes. The surfaces are RGB24, four bytes a
 * pixel, which the decoder and both encoders take in the order blue, green, red, unused, as on a
 * little-endian machine. Nothing is kept between calls, and floor.cpp makes pages on several
 * threads at once.
 */
#include "bench/floor_pages.h"

#include <fmt/core.h>
#include <pango/pangocairo.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

// This header needs <cstdio> before it.
#include <jpeglib.h>

#include "bench/documents.h"

namespace bench::floor {
namespace {

constexpr int kEighths = 8;
// This and the text's place below repeat the bounds that documents.cpp writes, so they have to
// change together. The columns share its width of 688: (688 - 12) / 2 = 338.
constexpr double kFrameHeight = 512;
constexpr double kTextLeft = 40;
constexpr double kTextTop = 540;
constexpr double kTextHeight = 444;
constexpr double kColumnWidth = 338;
constexpr double kGutter = 12;
constexpr double kPointsPerInch = 72;
constexpr int kPngLevel = 5;

std::string ReadFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::string bytes{std::istreambuf_iterator(file), {}};
  if (bytes.empty()) throw std::runtime_error("cannot read " + name);
  return bytes;
}

/// The fewest eighths of `size` that reach `wanted`.
unsigned EighthsFor(unsigned size, int wanted) {
  // Rounds up, as libjpeg does for its output size. For 3000 pixels and 1536 wanted, four eighths
  // give 1500, too few, and five give 1875. It stops at eight, so a smaller photograph is not
  // enlarged.
  unsigned eighths = 1;
  while (eighths < kEighths && (size * eighths + kEighths - 1) / kEighths < unsigned(wanted)) {
    ++eighths;
  }
  return eighths;
}

// Steps by the stride, since cairo may pad a row beyond its pixels.
unsigned char* Row(cairo_surface_t* image, int row) {
  return cairo_image_surface_get_data(image) + row * cairo_image_surface_get_stride(image);
}

}  // namespace

Surface DecodePhotograph(int page, int width, int height) {
  const std::string bytes = ReadFile(fmt::format("photograph{}.jpg", page));
  jpeg_decompress_struct decoder{};
  jpeg_error_mgr errors{};
  decoder.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&decoder, TRUE);
  // One scale serves both axes, so the more demanding one decides and the picture may come out
  // larger than asked. It has to be set between reading the header, which gives the size, and
  // starting, which fixes the output size.
  decoder.scale_num =
      std::max(EighthsFor(decoder.image_width, width), EighthsFor(decoder.image_height, height));
  decoder.scale_denom = kEighths;
  decoder.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&decoder);
  Surface picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(decoder.output_width),
                                             int(decoder.output_height)));
  while (decoder.output_scanline < decoder.output_height) {
    // Decodes straight into the surface's memory; libjpeg itself moves `output_scanline` on.
    JSAMPROW row = Row(picture.get(), int(decoder.output_scanline));
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  // Cairo has to be told that its pixels were changed without it.
  cairo_surface_mark_dirty(picture.get());
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return picture;
}

Surface Scaled(cairo_surface_t* picture, int width, int height, cairo_filter_t filter) {
  Surface scaled(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cairo = cairo_create(scaled.get());
  // The scale comes before the source, which is placed under the transformation of that moment.
  // The filter follows, because it belongs to the pattern that setting the source creates.
  cairo_scale(cairo, double(width) / cairo_image_surface_get_width(picture),
              double(height) / cairo_image_surface_get_height(picture));
  cairo_set_source_surface(cairo, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cairo), filter);
  cairo_paint(cairo);
  cairo_destroy(cairo);
  // Finishes any pending drawing before the encoders read the pixels directly.
  cairo_surface_flush(scaled.get());
  return scaled;
}

void DrawPicture(cairo_t* cairo, cairo_surface_t* picture) {
  // Saved and restored so that the clip and the scale do not reach the text drawn next.
  cairo_save(cairo);
  cairo_rectangle(cairo, 0, 0, kPageWidth, kFrameHeight);
  cairo_clip(cairo);
  // Stretches the picture over the frame. One of 1536 x 1024 is halved here, and at two pixels to
  // a point it lands pixel for pixel.
  cairo_scale(cairo, kPageWidth / cairo_image_surface_get_width(picture),
              kFrameHeight / cairo_image_surface_get_height(picture));
  cairo_set_source_surface(cairo, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_BILINEAR);
  cairo_paint(cairo);
  cairo_restore(cairo);
}

void DrawText(cairo_t* cairo, int page) {
  PangoLayout* layout = pango_cairo_create_layout(cairo);
  // At 72 to the inch a 12-point font takes 12 units of the page; Pango's usual 96 would make it
  // 16.
  pango_cairo_context_set_resolution(pango_layout_get_context(layout), kPointsPerInch);
  pango_layout_context_changed(layout);
  PangoFontDescription* font = pango_font_description_from_string("Liberation Serif 12");
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_width(layout, int(kColumnWidth * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  const std::string text = PageText(page);
  pango_layout_set_text(layout, text.data(), int(text.size()));

  cairo_set_source_rgb(cairo, 0, 0, 0);
  PangoLayoutIter* lines = pango_layout_get_iter(layout);
  double columnTop = 0;
  double left = kTextLeft;
  // The text is laid out as one tall column, and this loop cuts it in two. `columnTop` is where
  // the current column starts within the layout. If a line spans 435 to 450, its bottom passes
  // 444, so it opens the second column at x = 390; with its baseline at 446 it is drawn at 540 +
  // 446 - 435 = 551.
  do {
    PangoRectangle extent;
    pango_layout_iter_get_line_extents(lines, nullptr, &extent);
    const double bottom = double(extent.y + extent.height) / PANGO_SCALE - columnTop;
    if (bottom > kTextHeight) {
      // Already in the second column: the rest of the text is left out.
      if (left > kTextLeft) break;
      left += kColumnWidth + kGutter;
      columnTop = double(extent.y) / PANGO_SCALE;
    }
    const double baseline = double(pango_layout_iter_get_baseline(lines)) / PANGO_SCALE;
    cairo_move_to(cairo, left, kTextTop + baseline - columnTop);
    pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(lines));
  } while (pango_layout_iter_next_line(lines));
  pango_layout_iter_free(lines);
  g_object_unref(layout);
}

Surface DrawPage(int page, cairo_surface_t* picture, double pixelsPerPoint) {
  // Two pixels to a point give 1536 x 2048, and a thumbnail's half pixel gives 384 x 512.
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                           int(std::lround(kPageWidth * pixelsPerPoint)),
                                           int(std::lround(kPageHeight * pixelsPerPoint))));
  cairo_t* cairo = cairo_create(image.get());
  // A new surface starts out black, so the paper has to be painted.
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_scale(cairo, pixelsPerPoint, pixelsPerPoint);
  DrawPicture(cairo, picture);
  DrawText(cairo, page);
  cairo_destroy(cairo);
  cairo_surface_flush(image.get());
  return image;
}

std::string EncodeJpeg(cairo_surface_t* image) {
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  // With no buffer given, libjpeg allocates one and enlarges it as needed. The pointer and the
  // size are final only after jpeg_finish_compress, and freeing the buffer is left to the caller.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&encoder, &buffer, &size);
  encoder.image_width = cairo_image_surface_get_width(image);
  encoder.image_height = cairo_image_surface_get_height(image);
  encoder.input_components = 4;
  encoder.in_color_space = JCS_EXT_BGRX;
  // The defaults depend on the colour space set above and would replace a quality set earlier, so
  // this call stands between the two.
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, kJpegQuality, TRUE);
  jpeg_start_compress(&encoder, TRUE);
  while (encoder.next_scanline < encoder.image_height) {
    JSAMPROW row = Row(image, int(encoder.next_scanline));
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

std::string EncodePng(cairo_surface_t* image) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &bytes,
      [](png_structp writer, png_bytep data, png_size_t size) {
        static_cast<std::string*>(png_get_io_ptr(writer))
            ->append(reinterpret_cast<char*>(data), size);
      },
      nullptr);
  const int height = cairo_image_surface_get_height(image);
  png_set_IHDR(png, info, cairo_image_surface_get_width(image), height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  // As the export writes a page that has a photograph on it.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  // Run-length matching looks only at the preceding byte, which costs far less time than a full
  // search.
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_level(png, kPngLevel);
  png_write_info(png, info);
  // The file holds three bytes a pixel and the rows four: these two calls swap blue with red and
  // drop the unused byte. They follow png_write_info, so that they change the rows and not the
  // header.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int row = 0; row < height; ++row) png_write_row(png, Row(image, row));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace bench::floor
