// PNG pictures whose colours are named by cICP code points, against colours worked out apart from
// the host: in linear light from each standard's primaries and curves, reference white at
// 203 cd/m2, highlights clipped.

#include <gmock/gmock.h>
#include <png.h>

#include <algorithm>

#include "headless/graphics/image_decoders.h"
#include "rendering_test.h"
#include "support/images.h"
#include "support/picture_markers.h"

namespace test {
namespace {

constexpr int kWidth = 4;
/// Each colour is a band of this many rows, so that the page shows it whole in the band's middle.
constexpr int kBand = 4;

/// Samples of 16 bits, as they are given for each colour's red, green and blue.
using Deep = std::array<std::uint16_t, 3>;

/// An RGB PNG of 16 bits with a band of rows for each colour.
std::string DeepPng(const std::vector<Deep>& colors) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const auto append = [](png_structp writer, png_bytep data, std::size_t size) {
    static_cast<std::string*>(png_get_io_ptr(writer))->append(data, data + size);
  };
  png_set_write_fn(png, &bytes, append, [](png_structp) {});
  const auto height = static_cast<png_uint_32>(colors.size() * kBand);
  png_set_IHDR(png, info, kWidth, height, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, 0, 0);
  png_write_info(png, info);
  for (const Deep& color : colors) {
    std::vector<png_byte> row;
    for (int x = 0; x < kWidth; ++x) {
      for (const std::uint16_t sample : color) {
        row.insert(row.end(), {static_cast<png_byte>(sample >> 8), static_cast<png_byte>(sample)});
      }
    }
    for (int y = 0; y < kBand; ++y) png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

/// An 8-bit PNG, which carries an sRGB chunk of its own.
std::string PlainPng(const std::vector<Rgba>& colors) {
  Picture picture(kWidth, static_cast<int>(colors.size()) * kBand);
  for (std::size_t band = 0; band < colors.size(); ++band) {
    picture.Fill(0, static_cast<int>(band) * kBand, kWidth, kBand, colors[band]);
  }
  return PngBytes(picture);
}

std::string CodePoints(int primaries, int transfer, int matrix = 0, int fullRange = 1) {
  const char data[] = {static_cast<char>(primaries), static_cast<char>(transfer),
                       static_cast<char>(matrix), static_cast<char>(fullRange)};
  return PngChunk("cICP", std::string_view(data, sizeof data));
}

struct Case {
  const char* name;
  std::string bytes;
  /// What each band shows, and how far a channel may be from it.
  std::vector<Rgba> shown;
  int tolerance;
  std::string problem;
};

using PictureCodePoints = RenderingTest;

TEST_F(PictureCodePoints, ComeBeforeEveryOtherWordOnColorsAndMatchAColorManagedViewer) {
  // Colours in BT.2020: reference white, an orange and a cyan below it, and a highlight.
  const std::vector<Deep> deep = {
      {38010, 38010, 38010}, {32768, 26214, 19660}, {19660, 29491, 32768}, {45874, 40632, 26214}};
  const std::vector<Rgba> vivid = {Rgb(0xc83c28), Rgb(0x28b45a), Rgb(0x1e3cc8)};
  const Case cases[] = {
      // Display P3, whatever the sRGB chunk and the profile say.
      {"p3.png",
       WithPngChunks(PlainPng(vivid), CodePoints(12, 13) + IccChunk(WideGamutProfile())),
       {Rgb(0xd92a17), Rgb(0x00b74e), Rgb(0x113dd0)},
       1,
       ""},
      {"pq.png",
       WithPngChunks(DeepPng(deep), CodePoints(9, 16)),
       {Rgb(0xfefefe), Rgb(0xd46331), Rgb(0x0095b8), Rgb(0xff9500)},
       8,
       ""},
      {"hlg.png",
       WithPngChunks(DeepPng({{49151, 49151, 49151}, {39321, 29491, 19660}, {26214, 26214, 26214}}),
                     CodePoints(9, 18)),
       {Rgb(0xffffff), Rgb(0xbd764c), Rgb(0x6b6b6b)},
       8,
       ""},
      // Video levels, where black is 16 and white 235.
      {"narrow.png",
       WithPngChunks(PlainPng({Rgb(0x101010), Rgb(0x7e7e7e), Rgb(0xebebeb)}),
                     CodePoints(1, 13, 0, 0)),
       {kBlack, Rgb(0x808080), kWhite},
       1,
       ""},
      {"dci.png", WithPngChunks(PlainPng(vivid), CodePoints(11, 17)), vivid, 0,
       "its cICP code points 11/17/0/1 give primaries that are not drawn; it is drawn as sRGB"},
      {"ycc.png", WithPngChunks(PlainPng(vivid), CodePoints(9, 16, 9)), vivid, 0,
       "its cICP code points 9/16/9/1 give luma and chroma, which are not drawn; it is drawn as "
       "sRGB"},
      // Neither is its gamma honoured then: these samples are not linear light.
      {"transfer.png",
       WithPngChunks(DeepPng({{0xc8c8, 0x3c3c, 0x2828}, {0x2828, 0xb4b4, 0x5a5a}}),
                     CodePoints(12, 2) + PngChunk("gAMA", std::string("\0\1\x86\xa0", 4))),
       {vivid[0], vivid[1]},
       0,
       "its cICP code points 12/2/0/1 give a transfer that is not drawn; it is drawn as sRGB"},
  };
  for (const auto& [name, bytes, shown, tolerance, problem] : cases) {
    SCOPED_TRACE(name);
    const LXFile file = Write(FromUtf8(name), bytes);
    EXPECT_EQ(headless::DecodeImageFile(file, {1, 1}).problem, problem);
    OpenPage(std::string(R"({"type": "image", "file": ")") + name + "\"}");
    const int bands = static_cast<int>(shown.size());
    const Picture page = RenderPage({kWidth, static_cast<std::uint32_t>(bands * kBand)});
    for (int band = 0; band < bands; ++band) {
      EXPECT_PRED3(IsNear, page.At(kWidth / 2, band * kBand + kBand / 2), shown[band], tolerance)
          << "band " << band;
    }
  }
}

}  // namespace
}  // namespace test
