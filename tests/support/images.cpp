/*
 * Converts between pictures in memory and PNG or JPEG bytes, and compares colours. Everything
 * passes through Picture, whose pixels lie row by row from the top as four bytes each, so the
 * codecs can read or write them in place. Errors from either library become exceptions. JpegBytes
 * is a thin layer over CodedJpeg, which also takes rows in other colour spaces for tests that need
 * unusual files.
 */
#include "support/images.h"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <stdexcept>

// This one needs <cstdio> before it.
#include <jpeglib.h>

namespace test {
namespace {

Picture DecodePng(std::string_view bytes) {
  png_image png{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    throw std::runtime_error(png.message);
  }
  // Asking for this format makes libpng convert whatever the file holds, such as grey or palette
  // images, to the four bytes of an Rgba. It has to be set between the two read calls.
  png.format = PNG_FORMAT_RGBA;
  Picture picture(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, picture.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(png.message);
  }
  return picture;
}

jpeg_error_mgr* ThrowingErrors(jpeg_error_mgr& errors) {
  // The library's own handler ends the process, and a replacement must not return to the decoder,
  // so this one throws.
  jpeg_std_error(&errors)->error_exit = [](j_common_ptr) { throw std::runtime_error("bad JPEG"); };
  return &errors;
}

Picture DecodeJpeg(std::string_view bytes) {
  jpeg_error_mgr errors;
  jpeg_decompress_struct jpeg{.err = ThrowingErrors(errors)};
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&jpeg, TRUE);
  // Reading the header sets a default here, so the choice must come after it and before
  // decompression starts. The decoder fills the alpha bytes with 255.
  jpeg.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&jpeg);
  Picture picture(static_cast<int>(jpeg.output_width), static_cast<int>(jpeg.output_height));
  while (jpeg.output_scanline < jpeg.output_height) {
    // jpeg_read_scanlines advances output_scanline, which ends the loop. In a picture 768 wide,
    // row 2 starts at pixel 1536.
    JSAMPROW row = &picture.pixels[std::size_t{jpeg.output_scanline} * jpeg.output_width].red;
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_destroy_decompress(&jpeg);
  return picture;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Rgba color) {
  return out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.red, color.green, color.blue,
                            color.alpha);
}

bool IsNear(Rgba a, Rgba b, int tolerance) {
  // The channels widen to int before the subtraction, so 10 - 20 is -10 and does not wrap. The
  // largest difference decides.
  return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue),
                   std::abs(a.alpha - b.alpha)}) <= tolerance;
}

Picture::Picture(int width, int height, Rgba color)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, color) {}

Rgba Picture::At(int x, int y) const {
  // Checking x by itself matters: with x equal to width, the index below would land on the first
  // pixel of the next row.
  if (x < 0 || x >= width || y < 0 || y >= height) {
    throw std::out_of_range(fmt::format("({}, {}) is outside {} x {}", x, y, width, height));
  }
  return pixels[static_cast<std::size_t>(y) * width + x];
}

Picture& Picture::Fill(int x, int y, int fillWidth, int fillHeight, Rgba color) {
  for (int row = y; row < y + fillHeight; ++row) {
    for (int column = x; column < x + fillWidth; ++column) pixels.at(row * width + column) = color;
  }
  return *this;
}

int Picture::Count(Rgba color, int tolerance) const {
  return static_cast<int>(
      std::ranges::count_if(pixels, [&](Rgba pixel) { return IsNear(pixel, color, tolerance); }));
}

Picture Photograph(int width, int height, unsigned seed) {
  std::minstd_rand random(seed);
  const auto tone = [&](double phase) {
    // The sum stays between 120 - 90 = 30 and 120 + 90 + 11 = 221, so it fits a byte without
    // wrapping. The seed shifts the waves as well as the grain, and the same seed repeats the
    // picture.
    return static_cast<std::uint8_t>(120 + 90 * std::sin(phase + seed) + random() % 12);
  };
  Picture picture(width, height);
  auto pixel = picture.pixels.begin();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      *pixel++ = {tone(5.0 * x / width), tone(4.0 * y / height), tone(3.0 * (x + y) / width)};
    }
  }
  return picture;
}

std::string PngBytes(const Picture& picture) {
  // This decides both the number of samples per pixel, three or four, and the format given to
  // libpng below; the two must agree.
  const bool opaque = std::ranges::all_of(picture.pixels, [](Rgba p) { return p.alpha == 255; });
  std::vector<std::uint8_t> samples;
  for (const Rgba pixel : picture.pixels) {
    samples.push_back(pixel.red);
    samples.push_back(pixel.green);
    samples.push_back(pixel.blue);
    if (!opaque) samples.push_back(pixel.alpha);
  }
  png_image png{.version = PNG_IMAGE_VERSION,
                .width = static_cast<png_uint_32>(picture.width),
                .height = static_cast<png_uint_32>(picture.height),
                .format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA,
                .flags = PNG_IMAGE_FLAG_FAST};
  // This is an upper bound for the buffer. Writing replaces it with the real length, to which the
  // string is then cut.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, samples.data(), 0, nullptr)) {
    throw std::runtime_error(png.message);
  }
  bytes.resize(size);
  return bytes;
}

std::string JpegBytes(const Picture& picture, int quality) {
  return CodedJpeg(picture.width, picture.height, sizeof(Rgba), {JCS_EXT_RGBA, -1, quality},
                   [&](int y) { return &picture.pixels[std::size_t(y) * picture.width].red; });
}

std::string CodedJpeg(int width, int height, int components, const JpegCoding& coding,
                      const std::function<const std::uint8_t*(int y)>& row) {
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{.err = ThrowingErrors(errors)};
  jpeg_create_compress(&jpeg);
  // Starting from null makes libjpeg allocate the buffer and grow it as needed. Pointer and size
  // are final only after jpeg_finish_compress, and the memory is the caller's to free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = width;
  jpeg.image_height = height;
  jpeg.input_components = components;
  jpeg.in_color_space = static_cast<J_COLOR_SPACE>(coding.given);
  // The defaults depend on the input colour space and overwrite other settings, so they come after
  // the first and before the rest. The progressive script depends on the stored colour space, so
  // it comes last.
  jpeg_set_defaults(&jpeg);
  if (coding.stored >= 0) jpeg_set_colorspace(&jpeg, static_cast<J_COLOR_SPACE>(coding.stored));
  jpeg_set_quality(&jpeg, coding.quality, TRUE);
  if (coding.progressive) jpeg_simple_progression(&jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  while (jpeg.next_scanline < jpeg.image_height) {
    auto* samples = const_cast<JSAMPROW>(row(static_cast<int>(jpeg.next_scanline)));
    jpeg_write_scanlines(&jpeg, &samples, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::string bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

bool IsPng(std::string_view bytes) { return bytes.starts_with("\x89PNG"); }
bool IsJpeg(std::string_view bytes) { return bytes.starts_with("\xff\xd8\xff"); }

Picture DecodeImage(std::string_view bytes) {
  // Whatever lacks the JPEG signature goes to the PNG decoder, which throws if it is not a PNG
  // either.
  return IsJpeg(bytes) ? DecodeJpeg(bytes) : DecodePng(bytes);
}

}  // namespace test
