/*
 * Encodes rendered pages and hand-made one-row images through the rasterizer, then decodes the
 * result to check the format chosen, the pixels, the PNG filters, the size and what happens on
 * failure. The fixture turns item descriptions or a generated photograph into a raster, and the
 * file system service counts writes or makes them fail. Settings made on the rasterizer last for
 * the rest of a test, so the order of setters, rendering and encoding matters.
 */
#include <zlib.h>

#include <set>

#include "headless/files/file_system.h"
#include "rendering/data_image_stream.h"
#include "rendering/image_attributes.h"
#include "rendering_test.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

using namespace test;

// Shared ownership lets one space serve as the base of several others, as the spot space does for
// an indexed one.
ColorSpacePtr Space(PlexoColorSpace space) {
  return std::make_shared<PlexoColorSpace>(std::move(space));
}

/// An image of one row.
ImagePtr RowImage(std::uint32_t width, const PixelFormat& format, std::vector<std::uint8_t> bytes) {
  ImagePtr image = host::Graphics().NewImage(width, 1, format);
  // The copy checks no lengths, so the bytes must fit the row. In packed formats that is less than
  // one a pixel: two pixels of 1 bit share a single byte.
  std::ranges::copy(bytes, image->Row(0).begin());
  return image;
}

/// The row filters that a small PNG uses.
std::set<int> FiltersOf(const std::string& png, std::size_t rowSize) {
  std::string data;
  for (std::size_t at = png.find("IDAT"); at != std::string::npos; at = png.find("IDAT", at + 1)) {
    // The four bytes before the chunk's name are its length, highest byte first, so 00 00 01 00 is
    // 256. Without the casts, a char that is negative would spread its sign over the higher bytes.
    const auto length = static_cast<std::uint32_t>(
        std::uint8_t(png[at - 4]) << 24 | std::uint8_t(png[at - 3]) << 16 |
        std::uint8_t(png[at - 2]) << 8 | std::uint8_t(png[at - 1]));
    data += png.substr(at + 4, length);
    // Jumps past the chunk's data, so that the letters IDAT occurring by chance in compressed
    // bytes are not taken for another chunk.
    at += 4 + length;
  }
  // 8 MiB holds the largest image tested here: 1100 rows of 3 * 1100 + 1 bytes are 3,631,100.
  std::vector<Bytef> rows(8 << 20);
  uLongf size = rows.size();
  // The chunks are pieces of one zlib stream and can be inflated only when joined.
  EXPECT_EQ(
      uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(data.data()), data.size()),
      Z_OK);
  std::set<int> filters;
  // Each inflated row is a filter byte followed by rowSize bytes of pixels. For rows of 300 bytes
  // the filters are at 0, 301, 602 and so on; a wrong rowSize would collect pixel values instead.
  for (std::size_t at = 0; at < size; at += rowSize + 1) filters.insert(rows[at]);
  return filters;
}

class EncodingTest : public RenderingTest {
 protected:
  // Renders with the settings in force at the time, so a color space has to be set before this
  // call.
  Raster RasterOf(std::string_view items, std::uint32_t side = 100) {
    OpenPage(items);
    Raster raster;
    EXPECT_EQ(rasterizer_.RenderSpreadOrItem(Page(), {side, side}, raster), kSuccess);
    return raster;
  }
  // The picture has as many pixels as the raster, so it is drawn one to one and can be compared
  // sample by sample.
  Raster Photo(std::uint32_t side = 100) {
    Write(u"photo.png", PngBytes(Photograph(side, side)));
    return RasterOf(R"({"type": "image", "file": "photo.png"})", side);
  }
  headless::FileSystem& Files() { return host::Service<headless::FileSystem>(); }
};

TEST_F(EncodingTest, AutomaticCompressionKeepsJpegForOpaquePhotographs) {
  rasterizer_.SetCompression(RasterCompression::kAuto);
  EXPECT_TRUE(IsJpeg(Encode(Photo())));
  EXPECT_TRUE(IsPng(Encode(RasterOf(R"({"type": "frame", "fill": "#2a6f97", "items": [
    {"type": "text", "size": 6, "runs": [{"text": "The tide comes in twice a day, ", "color": "#ffcc00"},
      {"text": "and twice a day it goes out again, as the tables say it will.", "color": "#ff00ff"},
      {"text": " The harbour master has never known it to be otherwise."}]}]})",
                                    200))));
  // With alpha in the raster the same photograph has to become a PNG.
  rasterizer_.SetColorSpace(CreateRgbColorSpace(true));
  EXPECT_TRUE(IsPng(Encode(Photo())));
}

TEST_F(EncodingTest, PngIsLosslessAndObeysTheFilterMask) {
  // Rows of one band, and of several, which are deflated apart and joined.
  for (const std::uint32_t side : {100U, 1100U}) {
    SCOPED_TRACE(side);
    rasterizer_.SetPNGFilterMask(0);
    const Raster photo = Photo(side);
    const auto pixels = Photograph(side, side).pixels;
    EXPECT_EQ(DecodeImage(Encode(photo)).pixels, pixels);
    for (const int filter : {0, 1, 2, 3, 4}) {
      // Bit n allows filter n, and the three high bits must make no difference: filter 2 gives
      // 0xE4, and its rows may use nothing but filter 2.
      rasterizer_.SetPNGFilterMask(0xE0 | 1 << filter);
      const std::string png = Encode(photo);
      EXPECT_EQ(FiltersOf(png, 3 * side), std::set{filter});
      EXPECT_EQ(DecodeImage(png).pixels, pixels) << filter;
    }
    // Each row takes the filter that suits it best.
    rasterizer_.SetPNGFilterMask(kAllPngFilters);
    EXPECT_EQ(DecodeImage(Encode(photo)).pixels, pixels);
  }
  rasterizer_.SetPNGFilterMask(0);
  const Raster photo = Photo();
  rasterizer_.SetUseHostImageExport(true);
  // With the host's export in use, asking for JPEG must not cost any precision: the pixels still
  // come back exactly.
  rasterizer_.SetCompression(RasterCompression::kJpeg);
  EXPECT_EQ(DecodeImage(Encode(photo)).pixels, Photograph(100, 100).pixels);
}

TEST_F(EncodingTest, JpegGrowsWithQualityAndPutsAlphaOnWhite) {
  rasterizer_.SetCompression(RasterCompression::kJpeg);
  const Raster photo = Photo();
  std::size_t previous = 0;
  for (std::uint32_t level = 0; level <= 8; ++level) {
    rasterizer_.SetJPEGQuality(JpegQuality{level});
    const std::size_t size = Encode(photo).size();
    // The exchange hands over the last size while storing the new one, so each of the nine levels
    // must be strictly larger than the one before.
    EXPECT_GT(size, std::exchange(previous, size));
  }
  rasterizer_.SetColorSpace(CreateRgbColorSpace(true));
  const std::string veil = Encode(RasterOf(R"({"type": "frame", "fill": "#0000ff80"})"));
  // Blue at alpha 128 over white leaves 255 - 128 = 127, or 0x7f, in red and green; the tolerance
  // of 3 is for JPEG's loss.
  EXPECT_PRED3(IsNear, DecodeImage(veil).At(9, 9), Rgb(0x7f7fff), 3);
}

TEST_F(EncodingTest, TheOptimiserWritesTheSmallestOfItsTries) {
  const Raster photo = Photo();
  rasterizer_.SetPNGFilterMask(0x5);
  const std::size_t plain = Encode(photo).size();
  rasterizer_.SetPNGOptimization(true);
  // Tries are written to files, so the growth of the write count tells how many were made. The
  // mask is set on each call, which makes the two calls below independent of the order in which
  // they are evaluated.
  const auto writesFor = [&](std::uint32_t mask) {
    rasterizer_.SetPNGFilterMask(mask);
    const std::int64_t before = Files().WriteCount();
    EXPECT_LE(Encode(photo).size(), plain);
    return Files().WriteCount() - before;
  };
  // Each filter is tried at every level; the exporter's own choice for a photograph writes the
  // same file at every level up to the default, and tries those once.
  EXPECT_EQ(5 * writesFor(0x5), 2 * 9 * writesFor(0));

  // One failed write loses one try; the picture must still come out whole from what remains.
  Files().FailWrite(1);
  EXPECT_EQ(DecodeImage(Encode(photo)).pixels, Photograph(100, 100).pixels);

  // Without a temporary folder every try fails.
  rasterizer_.SetPNGFilterMask(0x5);
  // The mask is again the one that the plain size was measured with, so equal sizes show a fall
  // back to the file that the exporter writes without the optimiser.
  Files().Remove(TemporaryFolder());
  EXPECT_EQ(Encode(photo).size(), plain);
  EXPECT_TRUE(Files().CreateFolder(TemporaryFolder()));
}

TEST_F(EncodingTest, AFileGetsItsTrueExtensionOrIsNotLeftBehind) {
  const Raster photo = Photo();
  for (const auto compression : {RasterCompression::kPng, RasterCompression::kJpeg}) {
    rasterizer_.SetCompression(compression);
    LXFile file = Path(u"page.png");
    // Fails the first write, then the second and so on, until the encoding comes through. After
    // each failure the name must be unchanged and no partial file may remain.
    for (int failing = 1;; ++failing) {
      Files().FailWrite(failing);
      if (rasterizer_.EncodeImageToFile(photo, file) == kSuccess) break;
      ASSERT_EQ(file.Name(), u"page.png");
      ASSERT_FALSE(file.Exists());
    }
    // Clears the failure that was armed for the last round, which could otherwise strike a later
    // write.
    Files().FailWrite(0);
    // The path is passed in as .png and may be changed by the call: it keeps that extension for
    // PNG and loses it for JPEG.
    EXPECT_EQ(file.Extension() == u"png", compression == RasterCompression::kPng);
    EXPECT_EQ(DecodeImage(Read(file)).width, 100);
    Files().Remove(file);
  }
  LXFile nowhere = Path(u"no/such.png");
  EXPECT_EQ(rasterizer_.EncodeImageToFile(photo, nowhere), kCannotWriteFileErr);
}

TEST_F(EncodingTest, WritesImagesOfEveryColorFamily) {
  using enum ColorFamily;
  const ColorSpacePtr rgb = NewBaseColorSpace(kRgb);
  const ColorSpacePtr cmyk = NewBaseColorSpace(kCmyk);
  // A full tint of this ink stands for all cyan and all magenta, which is blue; a tint of 0 leaves
  // the paper white.
  const ColorSpacePtr spot =
      Space({.family = kSeparation, .base = cmyk, .colorants = {{"Sea", true, {1, 1, 0, 0}}}});
  const ColorSpacePtr process =
      Space({.family = kDeviceN, .base = rgb, .colorants = {{"Red"}, {"Green"}, {"Blue"}}});
  const auto indexed = [](ColorSpacePtr base, IndexedTable table) {
    return Space({.family = kIndexed, .base = std::move(base), .table = std::move(table)});
  };
  // Each case is a format, the bytes of two pixels and their colors. In the 1-bit case 0x40 is
  // binary 01000000, so the first pixel is 0, black, and the second is 1, white. A decode of {1,
  // 0} turns the tints round. In the first indexed case entries are 4 bytes apart and the leading
  // 9 is padding; 0x10 holds the 4-bit indices 1 and 0, so blue comes before red.
  const std::tuple<PixelFormat, std::vector<std::uint8_t>, std::vector<Rgba>> cases[] = {
      {{NewBaseColorSpace(kGray)}, {0, 128}, {kBlack, Rgb(0x808080)}},
      {{NewBaseColorSpace(kGray), 1}, {0x40}, {kBlack, kWhite}},
      {{NewBaseColorSpace(kRgb, true)},
       {255, 0, 0, 128, 0, 0, 255, 255},
       {{255, 0, 0, 128}, kBlue}},
      {{cmyk}, {0, 255, 255, 0, 0, 0, 0, 255}, {kRed, kBlack}},
      {{NewBaseColorSpace(kLab)}, {255, 128, 128, 0, 128, 128}, {kWhite, kBlack}},
      {{spot}, {0, 255}, {kWhite, kBlue}},
      {{.colorSpace = spot, .decode = {1, 0}}, {0, 255}, {kBlue, kWhite}},
      {{process}, {255, 0, 0, 0, 255, 0}, {kRed, kGreen}},
      {{indexed(rgb, {4, {9, 255, 0, 0, 9, 0, 0, 255}}), 4}, {0x10}, {kBlue, kRed}},
      {{indexed(cmyk, {4, {0, 255, 255, 0, 0, 0, 0, 0}})}, {0, 1}, {kRed, kWhite}},
      {{indexed(spot, {1, {255, 0}})}, {0, 1}, {kBlue, kWhite}},
  };
  int number = 0;
  for (const auto& [format, bytes, colors] : cases) {
    SCOPED_TRACE(number++);
    const Raster raster{RowImage(2, format, bytes)};
    rasterizer_.SetCompression(RasterCompression::kPng);
    const Picture png = DecodeImage(Encode(raster));
    for (const int x : {0, 1}) EXPECT_PRED3(IsNear, png.At(x, 0), colors[x], 2);

    rasterizer_.SetCompression(RasterCompression::kJpeg);
    rasterizer_.SetJPEGQuality(JpegQuality::kMaximum);
    // Only the second pixel is compared, since it is opaque in every case, while the first one is
    // translucent in the RGB case with alpha and JPEG cannot keep that.
    EXPECT_PRED3(IsNear, DecodeImage(Encode(raster)).At(1, 0), colors[1], 12);
  }
}

TEST_F(EncodingTest, WritesGrayAndRefusesWhatItCannotDescribe) {
  const ImagePtr red = RowImage(1, {NewBaseColorSpace(ColorFamily::kRgb)}, {255, 0, 0});
  const Rgba gray = DecodeImage(Encode({red, NewBaseColorSpace(ColorFamily::kGray)})).At(0, 0);
  // Red has to come out near 128, not at the 85 that a plain average of its three samples would
  // give.
  EXPECT_PRED3(IsNear, gray, Rgb(0x808080), 4);

  MemoryStream stream;
  EXPECT_EQ(rasterizer_.EncodeImage({red, NewBaseColorSpace(ColorFamily::kCmyk)}, stream),
            kInvalidArgumentErr);
  const ColorSpacePtr inks = Space({.family = ColorFamily::kDeviceN,
                                    .base = NewBaseColorSpace(ColorFamily::kGray),
                                    .colorants = {{"Gray", true}}});
  EXPECT_EQ(rasterizer_.EncodeImage({RowImage(1, {inks}, {0})}, stream), kFailure);
  // Both refusals above used this stream, so one check shows that neither wrote anything before
  // failing.
  EXPECT_EQ(stream.Bytes(), "");
}

TEST_F(EncodingTest, TheImageStreamReadsWithinItsBounds) {
  const ColorSpacePtr gray = NewBaseColorSpace(ColorFamily::kGray);
  const ImagePtr image = RowImage(4, {gray}, {'a', 'b', 'c', 'd'});
  const ImageDescription description{*BuildImageAttributes(*image, *gray, 72), gray};
  const auto stream = host::CreateObject<IImageStream>(kDataImageStreamClass);
  // A second interface of the same object: the source and the bounds go in here, and the pixels
  // are then read through the stream.
  const auto data = Query<IBrodDataImageStreamData>(stream);
  data->SetSource(host::ImageExport().NewSource(image, description, description).get());
  data->SetBounds({1, 0, 3, 1});

  const auto block = stream->ReadBlock({0, 0, 3, 1});
  // Of "abcd" the bounds from 1 to 3 leave "bc", the end not included. The wider request below
  // comes back empty rather than cut short.
  EXPECT_EQ(std::string(block.begin(), block.end()), "bc");
  EXPECT_TRUE(stream->ReadBlock({0, 0, 4, 1}).empty());
}

}  // namespace
}  // namespace brod
