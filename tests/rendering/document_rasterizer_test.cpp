/*
 * Draws small pages described in JSON and checks the pixels, the error codes and the state the
 * rasterizer leaves behind. The fixture opens a default page, which some tests replace. Renders go
 * either through helpers that return a decoded Picture or into raster_, which Encode and
 * DecodeImage turn into one. Settings made on rasterizer_ last for the rest of a test, so the
 * order of setters and renders matters.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>

#include "headless/drawing/draw_event_dispatcher.h"
#include "headless/ui/progress_manager.h"
#include "host/error_utils.h"
#include "rendering/rasterizer_config.h"
#include "rendering_test.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

using namespace test;

// A red view sits in a group inside a half-transparent blue ellipse. The cover is a green square
// over pixels 40 to 59 both ways, and the last frame has no fill, so it draws nothing.
constexpr char kPorthole[] = R"(
  {"type": "frame", "shape": "ellipse", "fill": "#0000ff", "opacity": 0.5, "items": [
    {"type": "group", "items": [{"type": "frame", "id": "view", "fill": "#ff0000"}]}]},
  {"type": "frame", "id": "cover", "bounds": [40, 40, 20, 20], "fill": "#00ff00"},
  {"type": "frame", "id": "empty", "bounds": [0, 0, 10, 10]})";

class RasterizerTest : public RenderingTest {
 protected:
  RasterizerTest() { OpenPage(kPorthole); }

  Raster raster_;
};

TEST_F(RasterizerTest, DrawsAnItemAloneAndClipsItToItsFrameOnRequest) {
  // With this colour space the ground around the item stays clear; tests that do not set it find
  // white there.
  SetRasterColorSpace(rasterizer_, true);
  const Picture clipped = RenderItem(u"view", {100, 100});
  EXPECT_EQ(clipped.At(50, 50), kRed);
  EXPECT_EQ(clipped.At(2, 2), kClear);
  EXPECT_LT(clipped.Count(kClear) + clipped.Count(kRed), 100 * 100) << "no soft edge";
  // Soft edge pixels must be pure red with lower alpha. Any less red would mean that the blue
  // frame or a dark ground had been mixed in.
  for (const Rgba pixel : clipped.pixels) ASSERT_TRUE(pixel.alpha == 0 || pixel.red == 255);

  rasterizer_.SetClipItems(false);
  EXPECT_EQ(RenderItem(u"view", {100, 100}).Count(kRed), 100 * 100);
}

// The transform maps x to 100 - x, so the ellipse spans 40 to 100 while the outer frame spans 0 to
// 60. At height 25, x = 5 lies only in the frame, 95 only in the ellipse and 50 in both. An
// intersection would lose the first two. Mirroring also reverses the direction of a path, so
// adding up windings could cancel the overlap at 50.
TEST_F(RasterizerTest, ClipsToTheUnionOfNestedFramesAlsoWhenOneIsMirrored) {
  OpenPage(R"({"type": "frame", "bounds": [0, 0, 60, 50], "items": [
    {"type": "frame", "shape": "ellipse", "bounds": [0, 0, 60, 50], "transform": [-1, 0, 0, 1, 100, 0],
     "items": [{"type": "frame", "id": "view", "bounds": [0, 0, 100, 100], "fill": "#ff0000"}]}]})");
  const Picture view = RenderItem(u"view", {100, 100});
  for (const int x : {5, 50, 95}) EXPECT_EQ(view.At(x, 25), kRed) << x;
  EXPECT_EQ(view.At(98, 2), kWhite);
  EXPECT_EQ(view.At(50, 75), kWhite);
}

TEST_F(RasterizerTest, DrawsAListInItsOwnOrderWithinTheGivenBounds) {
  // The view comes last in the list, so it hides the cover, although the page stacks them the
  // other way round.
  ASSERT_EQ(rasterizer_.RenderItems({Find(u"cover"), Find(u"view")}, {10, 10}, {}, raster_),
            kSuccess);
  EXPECT_EQ(DecodeImage(Encode(raster_)).Count(kRed), 100);

  // These bounds are 20 wide and drawn on 10 pixels, so each pixel spans 2 units. The cover ends
  // at x = 60, which makes the left 5 columns green.
  const TWRect bounds{50, 40, 70, 60};
  ASSERT_EQ(rasterizer_.RenderItems({Find(u"view"), Find(u"cover")}, {10, 10}, bounds, raster_),
            kSuccess);
  EXPECT_EQ(DecodeImage(Encode(raster_)).pixels,
            Picture(10, 10, kRed).Fill(0, 0, 5, 10, kGreen).pixels);
}

TEST_F(RasterizerTest, ReportsABlankRenderAndRefusesAClipThatMisses) {
  bool blank = false;
  // A render that draws nothing still succeeds and yields an image; only the flag tells. The flag
  // is written either way, so the next call resets it to false.
  EXPECT_EQ(rasterizer_.RenderItem(Find(u"empty"), {5, 5}, raster_, {}, &blank), kSuccess);
  EXPECT_TRUE(blank && raster_.image);
  EXPECT_EQ(rasterizer_.RenderItem(Find(u"cover"), {5, 5}, raster_, {}, &blank), kSuccess);
  EXPECT_FALSE(blank);

  Raster untouched;
  // The clip ends at 9 and the cover starts at 40, so nothing is left to draw and the output
  // raster stays unset.
  EXPECT_EQ(rasterizer_.RenderItem(Find(u"cover"), {5, 5}, untouched, TWRect{0, 0, 9, 9}),
            kFailure);
  EXPECT_FALSE(untouched.image);
}

TEST_F(RasterizerTest, SupersamplesAndComesBackToTheAskedSize) {
  // With the port's own smoothing off, pixels that are neither red nor white can only come from
  // scaling the drawing down.
  rasterizer_.SetDisabledPortOptions(kAntialiasArtOption);
  rasterizer_.SetScale(1 + 1e-9);
  const auto softPixels = [&] {
    const Picture view = RenderItem(u"view", {101, 101});
    EXPECT_EQ(view.width, 101);
    EXPECT_EQ(view.At(50, 50), kRed);
    return 101 * 101 - view.Count(kRed) - view.Count(kWhite);
  };
  // A scale this close to 1 must count as 1, since any resampling would soften the edge.
  EXPECT_EQ(softPixels(), 0);
  rasterizer_.SetScale(2);
  // This count has to be taken before the resampling changes, because softPixels renders anew with
  // the current settings.
  const int bicubic = softPixels();
  rasterizer_.SetResampling(Resampling::kAntialiased);
  EXPECT_GT(softPixels(), 50);
  EXPECT_GT(bicubic, softPixels());
}

// The asked size is checked as well as the drawn one: 16385 x 16384 at 0.5 would be drawn as 8192
// x 8192, which fits, but is refused. Drawn sides are cut down, not rounded, so 1 at 1.5 stays 1
// and 10 at 0.01 becomes 0. The area limit is 16384 x 16384. Two sides of 4294967295 would wrap to
// an area of 1 in 32 bits and slip under it.
TEST_F(RasterizerTest, ImpossibleSizesEndInACode) {
  // Each says why, beside the code.
  const std::tuple<PixelSize, double, std::string> cases[] = {
      {{0, 10}, 1, "An image of 0 x 10 pixels would be empty"},
      {{10, 10}, 0.01, "An image of 10 x 10 pixels, drawn at 0.01 times as 0 x 0, would be empty"},
      {{10, 10}, -1, "An image of 10 x 10 pixels cannot be drawn at -1 times its size"},
      {{10, 10}, NAN, "An image of 10 x 10 pixels cannot be drawn at nan times its size"},
      {{10, 10},
       1e300,
       "An image of 10 x 10 pixels, drawn at 1e+300 times, is over the drawing "
       "limit of 268435456 pixels"},
      {{10, 10},
       2e4,
       "An image of 10 x 10 pixels, drawn at 20000 times as 200000 x 200000, is "
       "over the drawing limit of 268435456 pixels"},
      {{~0U, ~0U}, 1, "An image of 4294967295 x 4294967295 pixels is over the drawing limit"},
      {{16385, 16384}, 1, "An image of 16385 x 16384 pixels is over the drawing limit"},
      {{1, 4'194'305},
       1,
       "An image of 1 x 4194305 pixels is over the drawing limit of 4194304 pixels on a side"},
      {{4'000'000, 1},
       1.5,
       "An image of 4000000 x 1 pixels, drawn at 1.5 times as 6000000 x 1, is over the drawing "
       "limit of 4194304 pixels on a side"},
      {{16385, 16384},
       0.5,
       "An image of 16385 x 16384 pixels, drawn at 0.5 times as 8192 x 8192, "
       "is over the drawing limit"},
  };
  for (const auto& [size, scale, text] : cases) {
    rasterizer_.SetScale(scale);
    EXPECT_EQ(rasterizer_.RenderSpreadOrItem(Page(), size, raster_), kInvalidArgumentErr) << scale;
    // Every case ends in the same code with another text, so the text has to be read before the
    // next failure replaces it.
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(kInvalidArgumentErr)),
                testing::StartsWith(text));
  }
  // Having nothing to draw is a plain failure, not an invalid size.
  EXPECT_EQ(rasterizer_.RenderSpreadOrItem({}, {1, 1}, raster_), kFailure);
  EXPECT_EQ(rasterizer_.RenderItems({}, {1, 1}, {}, raster_), kFailure);
}

TEST_F(RasterizerTest, StopsDrawingAtTheItemWhereACancelComes) {
  std::string items;
  for (int n = 0; n < 20; ++n) items += R"({"type": "frame"}, )";
  OpenPage(items + R"({"type": "frame", "fill": "#ff0000"})");
  int questions = 0;
  auto& progress = host::Service<headless::ProgressManager>();
  progress.SetCancelButton([&] { return ++questions >= 3; });
  EXPECT_EQ(rasterizer_.RenderSpreadOrItem(Page(), {10, 10}, raster_), kCancel);
  // The third question answers yes. Asking again for each of the 21 items would push the count
  // past 10.
  EXPECT_LT(questions, 10) << "the items after the cancel are not drawn";
  // The callback refers to a local variable, so it must be gone before the test returns. The
  // render after it shows that a cancel does not spoil the rasterizer for later use.
  progress.SetCancelButton(nullptr);
  ASSERT_EQ(rasterizer_.RenderSpreadOrItem(Page(), {10, 10}, raster_), kSuccess);
  EXPECT_EQ(DecodeImage(Encode(raster_)).Count(kRed), 100);
}

// The graphics library counts in 16 bits, so a long side is drawn and resampled in parts.
TEST_F(RasterizerTest, DrawsPagesWhoseSupersampledSideIsLongerThanASurfaces) {
  // The drawn lengths are 32764, 32766, 32768, 45000 and 32766, on both sides of 32767, the
  // largest signed 16-bit number.
  const std::tuple<std::uint32_t, double> kCases[] = {
      {21843, 1.5}, {16383, 2}, {16384, 2}, {30000, 1.5}, {32766, 1}};
  for (const auto& [length, scale] : kCases) {
    for (const bool across : {false, true}) {
      // For an odd length the second frame takes the extra unit: 21843 splits into 10921 and
      // 10922, so the two frames leave no gap.
      const std::uint32_t half = length / 2;
      const auto at = [&](std::uint32_t along, std::uint32_t extent) {
        return across ? fmt::format("{}, 0, {}, 3", along, extent)
                      : fmt::format("0, {}, 3, {}", along, extent);
      };
      Open(fmt::format(R"({{"version": 1, "spreads": [{{"pages": [{{"size": [{0}, {1}], "items": [
          {{"type": "frame", "bounds": [{2}], "fill": "#ff0000"}},
          {{"type": "frame", "bounds": [{3}], "fill": "#0000ff"}}]}}]}}]}})",
                       across ? length : 3, across ? 3 : length, at(0, half),
                       at(half, length - half)));
      rasterizer_.SetScale(scale);
      const PixelSize size = across ? PixelSize{length, 3} : PixelSize{3, length};
      const Picture page = RenderPage(size);
      const auto pixel = [&](std::uint32_t along) {
        return across ? page.At(int(along), 1) : page.At(1, int(along));
      };
      const std::string where = fmt::format("{} at {}, across {}", length, scale, across);
      // The frames cover the whole page, so a white pixel would be a seam between parts or a part
      // not drawn.
      EXPECT_EQ(page.Count(kWhite), 0) << where;
      // The checks keep 2 pixels away from the border between the colours, where resampling may
      // blend them.
      for (const std::uint32_t along : {0U, half - 2}) EXPECT_EQ(pixel(along), kRed) << where;
      for (const std::uint32_t along : {half + 2, length - 1})
        EXPECT_EQ(pixel(along), kBlue) << where;
    }
  }
}

TEST_F(RasterizerTest, AJpegLongerThanTheFormatAllowsIsRefusedByName) {
  rasterizer_.SetCompression(RasterCompression::kJpeg);
  ASSERT_EQ(rasterizer_.RenderSpreadOrItem(Page(), {1, kLongestJpegSide}, raster_), kSuccess);
  EXPECT_EQ(DecodeImage(Encode(raster_)).height, int(kLongestJpegSide));

  // Drawing the raster succeeds; the limit belongs to the format, so it shows only on encoding,
  // before any byte reaches the stream. The raster survives the refusal and is encoded again
  // below.
  ASSERT_EQ(rasterizer_.RenderSpreadOrItem(Page(), {kLongestJpegSide + 1, 1}, raster_), kSuccess);
  MemoryStream stream;
  EXPECT_EQ(rasterizer_.EncodeImage(raster_, stream), kInvalidArgumentErr);
  EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(kInvalidArgumentErr)),
              testing::StartsWith("A JPEG of 65501 x 1 pixels is over the limit of 65500 pixels"));
  EXPECT_TRUE(stream.Bytes().empty());
  // Left to choose, the rasterizer writes a PNG.
  rasterizer_.SetCompression(RasterCompression::kAuto);
  EXPECT_EQ(DecodeImage(Encode(raster_)).width, int(kLongestJpegSide + 1));
}

TEST_F(RasterizerTest, SetsUpThePortForItemsAndForPages) {
  std::string seen;
  const DrawListener listener({DrawEventID::kItem}, [&](DrawEventID, const DrawEventData& data) {
    const IViewPortAttributes& attributes = *data.viewPort->attributes;
    seen = fmt::format("{:x} {} {} {}", data.viewPort->port.GetOptions(),
                       attributes.GetViewPortResolution(), attributes.GetAttr(kItemsOnlyAttr),
                       attributes.GetAttr(kOpenRegionsAttr));
    // Returning false lets the item draw as usual. Each item overwrites the string, so it
    // describes the last one drawn.
    return false;
  });
  RenderPage();
  EXPECT_EQ(seen, "1a007 72 0 0");
  RenderItem(u"cover", {1, 1});
  EXPECT_EQ(seen, "12007 72 1 1");

  rasterizer_.SetLinearization(Linearization::kOff);
  rasterizer_.SetEnabledPortOptions(0x30);
  rasterizer_.SetDisabledPortOptions(0x11);
  rasterizer_.SetResolution(144);
  RenderItem(u"cover", {1, 1});
  // The low bits start as 0x07. Enabling 0x30 gives 0x37 and disabling 0x11 leaves 0x26, so a bit
  // in both masks ends up off. The added 0x8000 is in neither mask.
  EXPECT_EQ(seen, "1a026 144 1 1");
}

TEST_F(RasterizerTest, AGraphicsErrorLeavesNoHandlerAttached) {
  {
    const DrawListener thrower({DrawEventID::kItem}, [](DrawEventID, const DrawEventData&) -> bool {
      throw VXL_NT_MT::CVXLError(GraphicsError::kCancelled, "stop");
    });
    rasterizer_.SetSuppressFPOs(true);
    EXPECT_EQ(CatchGraphicsErrors([&] {
                return rasterizer_.RenderItem(Find(u"view"), {9, 9}, raster_);
              }),
              kCancel);
  }
  // The block above has ended, so the throwing listener is gone, and a handler found here would be
  // one the aborted render left attached.
  EXPECT_FALSE(host::Service<headless::DrawEventDispatcher>().HasHandlers());
}

TEST_F(RasterizerTest, CropsAtTheImageEdges) {
  ASSERT_EQ(rasterizer_.RenderSpreadOrItem(Page(), {100, 100}, raster_), kSuccess);
  // The right edge is cut from 150 to 100, which leaves 41 x 2 pixels. The cover's last pixel is
  // 59, 59, so only the first one is green. A crop that starts at column 100 misses the image and
  // gives null.
  const Picture part = DecodeImage(Encode({CropRasterImage(*raster_.image, {59, 59, 150, 61})}));
  EXPECT_EQ(std::pair(part.width, part.height), std::pair(41, 2));
  EXPECT_EQ(part.At(0, 0), kGreen);
  EXPECT_EQ(part.Count(kGreen), 1);
  EXPECT_FALSE(CropRasterImage(*raster_.image, {100, 0, 150, 10}));
}

TEST_F(RasterizerTest, AppliesTheConfigurationOfEachPass) {
  // A new rasterizer for each question means that the filter can only come from the configuration.
  // A pass may set no filter at all, which counts as suppressing nothing.
  const auto suppresses = [](DrawPass pass, OverlayKind kind) {
    DocumentRasterizer rasterizer;
    ApplyRasterizerConfig(rasterizer, pass);
    return rasterizer.GetFPOFilter() && rasterizer.GetFPOFilter()->IsSuppressed(kind);
  };
  EXPECT_TRUE(suppresses(DrawPass::kAsset, OverlayKind::kSlideshow));
  EXPECT_FALSE(suppresses(DrawPass::kThumbnail, OverlayKind::kSlideshow));

  // The file takes effect on the next call, so it is read anew and not kept from the checks above.
  // In a list, a minus takes a kind back out of all. The line for assets does not make the asset
  // pass suppress video.
  Write(AppFolder() / u"DocumentRasterizer.config",
        "SuppressFPOTypesForScrubber: video\nSuppressFPOTypesForThumbnails: all, -video\n"
        "SuppressFPOTypesForAssets: all\nUseDefaultLinearization: off\n");
  EXPECT_TRUE(suppresses(DrawPass::kScrubber, OverlayKind::kVideo));
  EXPECT_TRUE(suppresses(DrawPass::kThumbnail, OverlayKind::kAudio));
  EXPECT_FALSE(suppresses(DrawPass::kThumbnail, OverlayKind::kVideo));
  EXPECT_FALSE(suppresses(DrawPass::kAsset, OverlayKind::kVideo));
  ApplyRasterizerConfig(rasterizer_, DrawPass::kTableOfContents);
  EXPECT_EQ(rasterizer_.GetLinearization(), Linearization::kOff);
  EXPECT_FALSE(rasterizer_.GetFPOFilter());
}

TEST_F(RasterizerTest, ConvertsToANamedProfileAndEmbedsIt) {
  OpenPage(R"({"type": "frame", "fill": "#ff0000"})");
  SetRasterColorSpace(rasterizer_, true);
  Write(AppFolder() / u"DocumentRasterizer.config", "RasterColorProfile: Lstar-RGB.icc\n");
  ApplyRasterizerConfig(rasterizer_, DrawPass::kThumbnail);
  ASSERT_TRUE(rasterizer_.GetColorSpace()->profile);
  ASSERT_EQ(rasterizer_.RenderSpreadOrItem(Page(), {8, 8}, raster_), kSuccess);
  EXPECT_NE(Encode(raster_).find("iCCP"), std::string::npos);

  // Compression is applied on encoding, so the raster drawn above serves for both formats.
  rasterizer_.SetCompression(RasterCompression::kJpeg);
  const std::string jpeg = Encode(raster_);
  // In a JFIF file this name follows the two-byte start marker, the segment marker and the segment
  // length, hence offset 6.
  EXPECT_EQ(jpeg.substr(6, 4), "JFIF");
  EXPECT_NE(jpeg.find("ICC_PROFILE"), std::string::npos);
  EXPECT_LT(DecodeImage(jpeg).At(0, 0).red, 240) << "sRGB's red lies inside the wider space";

  SetRasterColorProfile(rasterizer_, u"No such profile");
  rasterizer_.SetColorSpace(NewBaseColorSpace(ColorFamily::kCmyk));
  const PlexoColorSpace& space = *rasterizer_.GetColorSpace();
  // An unknown profile name and a CMYK space both end in plain RGB with alpha, without the profile
  // set earlier.
  EXPECT_TRUE(space.family == ColorFamily::kRgb && space.hasAlpha && !space.profile);
}

}  // namespace
}  // namespace brod
