// What the host's painter puts on a page, seen through the rasterizer.

#include <fmt/core.h>

#include "headless/graphics/image_cache.h"
#include "rendering_test.h"
#include "support/fonts.h"
#include "support/picture_markers.h"

namespace test {
namespace {

// Compared exactly below, so the painter must lay this gray down without blending it.
constexpr Rgba kPlaceholderGray = Rgb(0xc0c0c0);
constexpr char kEmojiFont[] = "Noto Color Emoji";

using PaintingTest = RenderingTest;

TEST_F(PaintingTest, PutsPixelsWhereTheDocumentSays) {
  struct Probe {
    int x, y;
    Rgba color;
  };
  // Doubled braces are literal ones to fmt; the single pair takes the alignment. The box spans 20
  // to 80, so a stroke of 10 on its left edge covers 15 to 25 when centered, 20 to 30 inside and
  // 10 to 20 outside. The probes sit on the last pixel before and the first after such limits.
  const auto stroked = [](const char* align) {
    return fmt::format(R"({{"type": "frame", "bounds": [20, 20, 60, 60], "fill": "#0000ff",
                           "stroke": {{"color": "#ff0000", "weight": 10, "align": "{}"}}}})",
                       align);
  };
  // The turned group maps (x, y) to (100 - y, x), so its 50 by 10 bar becomes a column from x = 90
  // to 100 and y = 0 to 50: (95, 45) is red and (45, 5) is not. In the translucent pair, (30, 10)
  // lies where the squares overlap and must show blue over white with no trace of red. The frame
  // 1e7 wide must simply run off the page.
  const std::pair<std::string, std::vector<Probe>> cases[] = {
      {stroked("center"), {{14, 50, kWhite}, {15, 15, kRed}, {24, 50, kRed}, {25, 50, kBlue}}},
      {stroked("inside"), {{19, 50, kWhite}, {20, 20, kRed}, {29, 50, kRed}, {30, 50, kBlue}}},
      {stroked("outside"), {{9, 50, kWhite}, {10, 10, kRed}, {19, 50, kRed}, {20, 50, kBlue}}},
      {R"({"type": "frame", "shape": "ellipse", "items": [{"type": "frame", "fill": "#ff0000"}]})",
       {{5, 5, kWhite}, {50, 2, kRed}}},
      // The blue square hides the red one before the pair is made translucent.
      {R"({"type": "group", "opacity": 0.5, "items": [
            {"type": "frame", "bounds": [0, 0, 50, 50], "fill": "#ff0000"},
            {"type": "frame", "bounds": [25, 0, 50, 50], "fill": "#0000ff"}]})",
       {{10, 10, Rgb(0xff8080)}, {30, 10, Rgb(0x8080ff)}, {90, 10, kWhite}}},
      {R"({"type": "frame", "bounds": [50, 0, 1e7, 50], "fill": "#ff0000"})",
       {{49, 10, kWhite}, {99, 10, kRed}}},
      {R"({"type": "frame", "fill": "#00000080"})", {{0, 0, Rgb(0x7f7f7f)}}},
      {R"({"type": "group", "transform": [0, 1, -1, 0, 100, 0], "items": [
            {"type": "frame", "bounds": [0, 0, 50, 10], "fill": "#ff0000"}]})",
       {{95, 45, kRed}, {45, 5, kWhite}}},
      {R"({"type": "multiState", "active": 1, "states": [
            {"items": [{"type": "frame", "fill": "#ff0000"}]},
            {"items": [{"type": "frame", "bounds": [0, 0, 9, 9], "fill": "#0000ff"}]}]})",
       {{5, 5, kBlue}, {50, 50, kWhite}}},
  };
  for (const auto& [items, probes] : cases) {
    OpenPage(items);
    const Picture page = RenderPage();
    for (const auto [x, y, color] : probes) {
      // One level of tolerance covers rounding, as half of 255 may end up as 127 or 128.
      EXPECT_PRED3(IsNear, page.At(x, y), color, 1) << items << " at " << x << ", " << y;
    }
  }
}

TEST_F(PaintingTest, StacksLayersAcrossThePagesOfASpread) {
  Open(
      R"({"version": 1, "layers": [{"name": "low"}, {"name": "high"}, {"name": "off", "visible": false}],
    "spreads": [{"pages": [
      {"size": [100, 100], "items": [
        {"type": "frame", "layer": "high", "bounds": [50, 0, 100, 50], "fill": "#ff0000"}]},
      {"size": [100, 100], "items": [{"type": "frame", "layer": "low", "fill": "#0000ff"},
                                     {"type": "frame", "layer": "off", "fill": "#00ff00"}]}]}]})");
  // The red frame belongs to the first page but reaches from 50 to 150 across the spread, so it
  // covers the left 50 columns of this one. It lies above the blue because its layer is higher,
  // although its page comes first.
  const Picture second = RenderPage({100, 100}, 1);
  EXPECT_EQ(second.Count(kRed), 50 * 50);
  // Red and blue together fill the page, which leaves no pixel for the green of the hidden layer.
  EXPECT_EQ(second.Count(kBlue), 100 * 100 - 50 * 50);
}

TEST_F(PaintingTest, StretchesImagesAndBlendsTheirAlpha) {
  // The left half is red at alpha 128 and the right half fully clear, so one picture tests both
  // blending and leaving the paper alone.
  Write(u"half.png", PngBytes(Picture(20, 20, {255, 0, 0, 128}).Fill(10, 0, 10, 20, kClear)));
  // 1600 by 64 is far from the shape of its 100 by 50 box, so both colors reach their corners only
  // if each axis is scaled separately.
  Write(u"bay.jpg", JpegBytes(Picture(1600, 64, kBlue).Fill(800, 0, 800, 64, kGreen)));
  OpenPage(R"({"type": "image", "file": "bay.jpg", "bounds": [0, 0, 100, 50]},
              {"type": "image", "file": "half.png", "bounds": [0, 50, 100, 50]})");
  const Picture page = RenderPage();
  EXPECT_PRED3(IsNear, page.At(0, 0), kBlue, 4);
  EXPECT_PRED3(IsNear, page.At(99, 49), kGreen, 4);
  // Alpha 128 over white leaves 255 - 128 = 127 in green and blue.
  EXPECT_PRED3(IsNear, page.At(0, 99), Rgb(0xff7f7f), 1);
  EXPECT_EQ(page.At(99, 99), kWhite);
}

TEST_F(PaintingTest, AveragesFineDetailAwayWhenReducing) {
  Picture stripes(1000, 30);
  // Every other column is black. Ten columns go into one page pixel, five of each color, so the
  // average is middle gray; picking single columns would give pure black or white.
  for (int x = 0; x < stripes.width; x += 2) stripes.Fill(x, 0, 1, stripes.height, kBlack);
  Write(u"stripes.png", PngBytes(stripes));
  OpenPage(R"({"type": "image", "file": "stripes.png"})");
  EXPECT_EQ(RenderPage().Count(Rgb(0x808080), 2), 100 * 100);
}

TEST_F(PaintingTest, DecodesAnImageOnceForAPageAndItsThumbnailUntilItChanges) {
  Write(u"bay.jpg", JpegBytes({800, 800, kRed}));
  OpenPage(R"({"type": "image", "file": "bay.jpg"})");
  const auto& cache = host::Service<headless::ImageCache>();
  RenderPage({200, 200});
  // The 800 by 800 file is kept at the 200 by 200 it is drawn at, with four bytes a pixel. This
  // and the count below are absolute, so they need a cache that starts the test empty.
  EXPECT_EQ(cache.Bytes(), 200 * 200 * 4);
  RenderPage({30, 30});
  // The thumbnail must be scaled from the picture already kept, not decoded afresh.
  EXPECT_EQ(cache.DecodeCount(), 1);

  // The same name with new contents: the cache has to notice the change by itself, as nothing here
  // tells it.
  Write(u"bay.jpg", JpegBytes({400, 400, kBlue}));
  EXPECT_PRED3(IsNear, RenderPage({30, 30}).At(0, 0), kBlue, 4);

  // Turned and converted once, before the cache keeps it.
  const Picture stored = Picture(800, 400, kWhite).Fill(0, 0, 400, 400, kRed);
  // Orientation 6 means a quarter turn clockwise for display, so the red left half becomes the top
  // half. The probes at (150, 50) and (20, 5) are in that top half; in an unturned picture they
  // would fall on white.
  Write(u"bay.jpg", WithMarkers(JpegBytes(stored), ExifMarker(6) + IccMarkers(WideGamutProfile())));
  const int decoded = cache.DecodeCount();
  const Rgba turned = RenderPage({200, 200}).At(150, 50);
  EXPECT_PRED3(IsNear, RenderPage({30, 30}).At(20, 5), turned, 2);
  // Counted from the value taken just before, so turning and converting for two sizes may cost one
  // decoding in all.
  EXPECT_EQ(cache.DecodeCount(), decoded + 1);
  // The limits are loose because the profile shifts the red; they only tell it from white.
  EXPECT_GT(turned.red, 200);
  EXPECT_LT(turned.green, 60);
}

TEST_F(PaintingTest, KeepsOnlySoManyImages) {
  auto& cache = host::Service<headless::ImageCache>();
  const std::string photo = JpegBytes({2500, 2000, kRed});
  for (int index = 0; index < 7; ++index) {
    // At four bytes a pixel one picture takes 20,000,000 bytes and seven take 140,000,000, so the
    // check below means something only while the capacity is less than that. Distinct names keep
    // them as separate entries.
    EXPECT_TRUE(cache.Get(Write(IntegerText(index), photo), {2500, 2000}));
  }
  EXPECT_LE(cache.Bytes(), headless::ImageCache::kCapacity);
}

// One that ends after its first rows is drawn as far as it goes.
TEST_F(PaintingTest, ShowsAGrayBoxForAFileThatCannotBeDrawn) {
  const std::string png = PngBytes(Photograph(40, 40));
  const std::string jpeg = JpegBytes(Photograph(40, 40));
  std::string huge = jpeg;
  // After the two bytes of the frame marker come two of length and one of precision, so the height
  // and width start at offset 5. Both become 0xFFDC, or 65500, and in the other copy 65535, while
  // the coded data stays that of a 40 by 40 picture.
  huge.replace(huge.find("\xff\xc0") + 5, 4, "\xff\xdc\xff\xdc");
  std::string absurd = jpeg;
  absurd.replace(absurd.find("\xff\xc0") + 5, 4, "\xff\xff\xff\xff");

  OpenPage(R"({"type": "image", "file": "file"})");
  // Nothing has been written yet, so this is the case of a missing file.
  EXPECT_EQ(RenderPage().At(50, 50), kPlaceholderGray);
  for (const std::string& bytes :
       {std::string(), std::string("FWS\x0a"), png.substr(0, 60), jpeg.substr(0, 100), absurd}) {
    // The document stays open while its file is replaced, so each round also relies on the earlier
    // failure not being remembered.
    Write(u"file", bytes);
    EXPECT_EQ(RenderPage().At(50, 50), kPlaceholderGray) << bytes.size();
  }
  // Asked of the cache directly, because a small page would never need so large a decoding: 30000
  // by 30000 pixels at four bytes are 3.6 billion bytes. The answer must be empty.
  EXPECT_FALSE(host::Service<headless::ImageCache>().Get(Write(u"file", huge), {30000, 30000}));
}

TEST_F(PaintingTest, GoesOnAfterItemsOfAbsurdGeometry) {
  Write(u"dot.png", PngBytes({4, 4, kBlue}));
  // Matrices that cannot be inverted or nearly so, enormous scales, and bounds that are empty,
  // hair-thin or vast. Each is tried with an image, a text and a stroked translucent ellipse, as
  // these are painted in different ways.
  for (const char* geometry :
       {R"("transform": [0, 0, 0, 0, 50, 50])", R"("transform": [1e-7, 0, 0, 1e-7, 50, 50])",
        R"("transform": [1e4, 0, 0, 1e4, 0, 0])", R"("transform": [1, 0, 1, 1e-9, 0, 50])",
        R"("transform": [3000, 0, 0, 3000, 0, 0])", R"("bounds": [5, 5, 0, 0])",
        R"("bounds": [5, 5, 1e-5, 50])", R"("bounds": [-4e5, -4e5, 8e5, 8e5])"}) {
    for (const char* item :
         {R"("type": "image", "file": "dot.png")", R"("type": "text", "runs": [{"text": "Tide"}])",
          R"("type": "frame", "opacity": 0.5, "shape": "ellipse", "stroke": {"weight": 3})"}) {
      SCOPED_TRACE(fmt::format("{}, {}", item, geometry));
      OpenPage(fmt::format(
          R"({{{}, {}}}, {{"type": "frame", "bounds": [0, 0, 9, 9], "fill": "#ff0000"}})", item,
          geometry));
      // The red square comes after the odd item and lies on top of it, so it shows whatever that
      // item painted, unless the item's failure stopped the drawing.
      EXPECT_EQ(RenderPage().At(0, 0), kRed);
    }
  }
}

TEST_F(PaintingTest, DrawsTextInItsColorsAroundAnchoredItems) {
  OpenPage(R"({"type": "text", "bounds": [0, 0, 100, 50], "size": 30, "bold": true, "runs": [
    {"text": "H", "color": "#ff0000"},
    {"item": {"type": "frame", "bounds": [0, 0, 20, 10], "fill": "#00ff00"}},
    {"text": "H", "color": "#0000ff"},
    {"text": "\nover"}, {"item": {"type": "frame", "bounds": [0, 0, 20, 10], "fill": "#000000"}}]})");
  // Small type takes another road than large.
  for (const int side : {70, 200}) {
    const Picture page = RenderPage({std::uint32_t(side), std::uint32_t(side)});
    // Takes positions on the 100-unit page: x = 46 is pixel 32 at a side of 70 and pixel 92 at
    // 200.
    const auto at = [&](int x, int y) { return page.At(x * side / 100, y * side / 100); };
    EXPECT_PRED3(IsNear, at(4, 20), kRed, 40);
    // The anchored frame is a solid fill and is compared exactly, while the letters beside it get
    // a wide tolerance for their smoothed edges.
    EXPECT_EQ(at(32, 22), kGreen);
    EXPECT_PRED3(IsNear, at(46, 20), kBlue, 40);
    // The second line does not fit in the box, which is 50 high, so neither its letters nor the
    // black frame anchored in it may show.
    EXPECT_EQ(page.Count(kBlack, 60), 0);
  }
}

TEST_F(PaintingTest, DrawsColorGlyphsInTheirColorsAtEverySize) {
  if (!HasFont(kEmojiFont)) GTEST_SKIP() << "needs " << kEmojiFont;
  OpenPage(fmt::format(
      R"({{"type": "text", "size": 12, "font": "{}", "runs": [{{"text": "🌊🌊"}}]}})", kEmojiFont));
  // Small type takes another road than large, and these glyphs have no outlines to fill.
  for (const int side : {70, 200}) {
    const Picture page = RenderPage({std::uint32_t(side), std::uint32_t(side)});
    // The least count grows with the side: more than 17 pixels at 70 and more than 50 at 200.
    EXPECT_GT(page.Count(Rgb(0x3b88c3), 60), side / 4) << side;
    // Black here would mean that the glyphs were painted in the text's color instead of their own.
    EXPECT_EQ(page.Count(kBlack, 60), 0) << side;
  }
}

TEST_F(PaintingTest, DrawsAPageTallerThanOneSurface) {
  Write(u"dot.png", PngBytes({4, 4, kBlue}));
  Open(R"({"version": 1, "spreads": [{"pages": [{"size": [30, 40000], "items": [
    {"type": "frame", "bounds": [0, 2040, 30, 20], "fill": "#ff0000", "opacity": 0.999},
    {"type": "text", "bounds": [0, 39000, 30, 50], "size": 30, "runs": [{"text": "H"}]},
    {"type": "image", "bounds": [0, 39990, 30, 10], "file": "dot.png"}]}]}]})");
  // Cairo's image surfaces end at 32767 rows, so the page cannot be painted on one; the text and
  // the image both lie beyond that row.
  const Picture page = RenderPage({30, 40000});
  // An exact 600 shows that no row of the translucent frame was lost or painted twice; at 0.999
  // its color is within one level of pure red.
  EXPECT_EQ(page.Count(kRed, 1), 30 * 20);
  EXPECT_GT(page.Count(kBlack), 30);
  // The last pixel of the last row, which would be missing if the height were cut anywhere.
  EXPECT_EQ(page.At(29, 39999), kBlue);
}

}  // namespace
}  // namespace test
