/*
 * Checks the small image sizes derived from an article's two sides, the running totals that an
 * ArticleExportContext keeps of its assets, and how Metadata answers from its stored text. Most
 * expectations come from plain data; only the resolution test needs a configuration file, written
 * before the sizes are computed.
 */
#include "export/export_context.h"

#include "overlays/overlay_model.h"
#include "shared/error_codes.h"
#include "support/host_test.h"

namespace brod {
namespace {

using ExportContextTest = test::HostTest;

TEST_F(ExportContextTest, SmallImagesFollowTheArticleSize) {
  struct Case {
    std::uint32_t narrow, wide;
    PixelSize portraitThumbnail, portraitScrubber, landscapeScrubber;
    std::uint32_t tocSide;
  };
  for (const Case& c : std::vector<Case>{
           {1536, 2048, {384, 512}, {250, 332}, {442, 332}, 140},
           {640, 960, {180, 270}, {58, 76}, {101, 76}, 120},
           {600, 800, {150, 200}, {125, 166}, {221, 166}, 70},
           {1000, 1200, {250, 300}, {138, 166}, {199, 166}, 70},
           {503, 1001, {125, 250}, {83, 166}, {221, 111}, 70},
       }) {
    SCOPED_TRACE(c.narrow);
    const ArticleImageSizes sizes = ComputeArticleImageSizes(c.narrow, c.wide);
    EXPECT_EQ(sizes.landscape.page, (PixelSize{c.wide, c.narrow}));
    // A thumbnail is mostly a quarter of the page, rounded down: 503 x 1001 gives 125 x 250. The
    // 640 x 960 article is an exception, with 180 x 270 instead of 160 x 240.
    EXPECT_EQ(sizes.portrait.thumbnail, c.portraitThumbnail);
    EXPECT_EQ(sizes.portrait.scrubber, c.portraitScrubber);
    // Scrubbers keep the page's shape within a largest size. 1200 x 1000 at height 166 is 199
    // wide, but 1001 x 503 would be 330 wide, so its width stops at 221 and the height drops to
    // 111.
    EXPECT_EQ(sizes.landscape.scrubber, c.landscapeScrubber);
    EXPECT_EQ(sizes.landscape.toc, (PixelSize{c.tocSide, c.tocSide}));
  }
}

TEST_F(ExportContextTest, AnArticleWithoutASizeIgnoresTheConfiguredResolution) {
  Write(AppFolder() / u"DocumentRasterizer.config", "ImageResolution: 144\n");
  EXPECT_EQ(ComputeArticleImageSizes(768, 1024).resolution, 144U);
  // One side of zero discards the other as well: the 2048 is ignored, and both the page and the
  // resolution take their defaults.
  EXPECT_EQ(ComputeArticleImageSizes(0, 2048).resolution, 72U);
  EXPECT_EQ(ComputeArticleImageSizes(0, 2048).portrait.page, (PixelSize{768, 1024}));
}

TEST_F(ExportContextTest, TheFirstAssetFixesTheTypeAndPagesStackUp) {
  const auto page = [](AssetType type, PixelSize size) {
    return Asset{Orientation::kLandscape, {.type = type, .size = size}};
  };
  ArticleExportContext context({});
  // An asset without a type is refused even as the first, and it does not fix the type, since a
  // PDF is accepted right after it.
  EXPECT_EQ(context.AddAsset(page(AssetType::kNone, {9, 9})), kMixedAssetTypesErr);
  EXPECT_EQ(context.AddAsset(page(AssetType::kPdf, {100, 50})), kSuccess);
  EXPECT_EQ(context.AddAsset(page(AssetType::kRaster, {9, 9})), kMixedAssetTypesErr);
  EXPECT_EQ(context.AddAsset(page(AssetType::kPdf, {80, 70})), kSuccess);

  // The width is the larger of 100 and 80, the height the sum 50 + 70. The refused assets have
  // left no trace in either.
  EXPECT_EQ(context.LandscapeExtents(), (PixelSize{100, 120}));
  EXPECT_EQ(context.PortraitExtents(), PixelSize());
}

TEST(MetadataTest, AnAdvertisementIsHiddenUnlessItSaysOtherwise) {
  Metadata metadata;
  metadata.SetValue(u"isAdvertisement", u"TRUE");
  // Only the exact lower-case text counts as true, so "TRUE" hides nothing. An explicit
  // hideFromTOC later outweighs the advertisement flag.
  EXPECT_FALSE(metadata.IsHiddenFromTOC());
  metadata.SetBoolean(u"isAdvertisement", true);
  EXPECT_TRUE(metadata.IsHiddenFromTOC());
  metadata.SetBoolean(u"hideFromTOC", false);
  EXPECT_FALSE(metadata.IsHiddenFromTOC());
}

TEST(MetadataTest, MediaFlagsLookIntoContainersAndStayTrue) {
  const auto container = std::make_shared<ContainerOverlay>(PluginID{});
  container->states.resize(1);
  container->children.push_back(std::make_shared<AudioOverlay>(PluginID{}));
  Metadata metadata;
  metadata.SetValue(u"hasVideo", u"true");
  metadata.SetValue(u"hasSlideshow", u"yes");

  DeriveMediaFlags(metadata, {container});
  EXPECT_TRUE(metadata.HasAudio());
  EXPECT_TRUE(metadata.HasVideo());
  // A container with one state is no slideshow, and "yes" is not a true value to be kept, so it is
  // rewritten as "false". hasVideo stays true although the list holds no video.
  EXPECT_EQ(metadata.GetText(u"hasSlideshow"), u"false");

  container->states.resize(2);
  DeriveMediaFlags(metadata, {container});
  EXPECT_TRUE(metadata.HasSlideshow());
}

}  // namespace
}  // namespace brod
