#pragma once

// Makes and reads image files with the codec libraries themselves, past the host.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Not premultiplied.
struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

std::ostream& operator<<(std::ostream& out, Rgba color);

/// The opaque colour 0xrrggbb.
constexpr Rgba Rgb(std::uint32_t color) {
  return {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
          static_cast<std::uint8_t>(color)};
}

inline constexpr Rgba kBlack = Rgb(0x000000);
inline constexpr Rgba kWhite = Rgb(0xffffff);
inline constexpr Rgba kRed = Rgb(0xff0000);
inline constexpr Rgba kGreen = Rgb(0x00ff00);
inline constexpr Rgba kBlue = Rgb(0x0000ff);
inline constexpr Rgba kClear{0, 0, 0, 0};

/// Whether no channel differs by more than `tolerance`; the default allows for JPEG.
bool IsNear(Rgba a, Rgba b, int tolerance = 12);

struct Picture {
  Picture() = default;
  Picture(int width, int height, Rgba color = kWhite);

  /// Throws outside the picture, which fails the test.
  Rgba At(int x, int y) const;
  Picture& Fill(int x, int y, int fillWidth, int fillHeight, Rgba color);
  /// How many pixels are near `color`.
  int Count(Rgba color, int tolerance = 0) const;

  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
};

/// Soft colours with some grain, which compress as a photograph does. Each seed gives another.
Picture Photograph(int width, int height, unsigned seed = 1);

// The bytes of a file: `Write(u"bay.png", PngBytes({40, 30, kRed}))`.

/// With an alpha channel only when some pixel needs it.
std::string PngBytes(const Picture& picture);
std::string JpegBytes(const Picture& picture, int quality = 95);

/// How `CodedJpeg` codes its rows. The colour spaces are libjpeg's.
struct JpegCoding {
  /// Of the samples given.
  int given = 0;
  /// As the file stores them; below 0, what libjpeg takes for `given`.
  int stored = -1;
  int quality = 95;
  bool progressive = false;
};
/// A JPEG of `height` rows of `width` pixels with `components` samples each, row `y` as `row(y)`
/// gives it.
std::string CodedJpeg(int width, int height, int components, const JpegCoding& coding,
                      const std::function<const std::uint8_t*(int y)>& row);

bool IsPng(std::string_view bytes);
bool IsJpeg(std::string_view bytes);
/// The pixels of a PNG or JPEG file's bytes. Throws for anything else, which fails the test.
Picture DecodeImage(std::string_view bytes);

}  // namespace test
