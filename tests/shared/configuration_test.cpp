/*
 * Writes small configuration files into the test host's folders and checks what the readers make
 * of them. The first test covers the grammar through ConfigurationFile, the other two the readers
 * built for particular files. Order matters in the second test, where files are written between
 * reads to tell a kept result from a fresh one.
 */
#include <gmock/gmock.h>

#include "shared/bundler_configuration.h"
#include "shared/configuration_file.h"
#include "shared/overlay_filters.h"
#include "support/host_test.h"

namespace brod {
namespace {

using Configuration = test::HostTest;

TEST_F(Configuration, ReadsUpToAKeyWithoutAValue) {
  const ConfigurationFile file(Write(
      u"a.config", " # off: 1\r\nFlag\rUrl :\t a:b \nURL: later\nscale: 2.5x\nstop:\nlost: 1\n"));
  EXPECT_EQ(file.GetString(u"# off"), std::nullopt);
  EXPECT_EQ(file.GetString(u"flag"), u"");
  // Keys ignore case and the first of two equal keys wins: the line is split at its first colon
  // and trimmed to "a:b", and the later URL line changes nothing.
  EXPECT_EQ(file.GetString(u"uRL"), u"a:b");
  EXPECT_EQ(file.GetBool(u"url"), std::nullopt);
  EXPECT_EQ(file.GetDouble(u"scale"), 2.5);
  // The bare "stop:" ends the reading, so the line after it is not seen.
  EXPECT_EQ(file.GetString(u"lost"), std::nullopt);

  EXPECT_EQ(ConfigurationFile(Write(u"b.config", "last: 1")).GetString(u"last"), u"1");
  EXPECT_EQ(ConfigurationFile(Write(u"c.config", "last")).GetString(u"last"), std::nullopt);
  EXPECT_FALSE(ConfigurationFile(Path(u"none.config")).IsLoaded());
}

TEST_F(Configuration, OnlyTheBundlerFileIsReadOnce) {
  Write(AppFolder() / u"Bundler.config", "ReuseSlideAssets : false\ntallimagehandling: squash\n");
  EXPECT_FALSE(BundlerConfigurationFile::Instance().ReuseSlideAssets);
  EXPECT_TRUE(BundlerConfigurationFile::Instance().IncludeRasterPreviewForPDFAssets);
  // The rewritten file goes unread, because the instance keeps what its first use found; "squash"
  // had given no value then.
  Write(AppFolder() / u"Bundler.config", "tallimagehandling: chop\n");
  EXPECT_EQ(BundlerConfigurationFile::Instance().TallImageHandling, std::nullopt);

  EXPECT_EQ(GetConfiguredImageResolution(), 72);
  // This file is looked up on each call, so the default of 72 gives way to 144 at once.
  Write(AppFolder() / u"DocumentRasterizer.config", "ImageResolution: 144\n");
  EXPECT_EQ(GetConfiguredImageResolution(), 144);
  Write(SettingsFolder() / u"OrvexQLMSettings/VellumGenerationSettings.config", "a: true\n");
  EXPECT_EQ(LoadVellumGenerationSettings().GetBool(u"a"), true);
}

TEST_F(Configuration, NativeSettingsDependOnThePass) {
  Write(AppFolder() / u"NativeOverlays.config",
        "SuppressOverlayTypesForAssets: ALL, -audio nonsense\nResetButtonsToTopState: assetpass\n");
  NativePassSettings settings{
      .suppressedKinds = {OverlayKind::kAudio}, .resetButtons = true, .resetSlideshows = true};
  LoadNativeOverlaysConfig(settings, DrawPass::kScrubber);
  EXPECT_THAT(settings.suppressedKinds, testing::ElementsAre(OverlayKind::kAudio));
  // The file names the asset pass, so the scrubber pass turns this flag off; resetSlideshows is
  // not in the file and keeps its value.
  EXPECT_FALSE(settings.resetButtons);
  EXPECT_TRUE(settings.resetSlideshows);

  LoadNativeOverlaysConfig(settings, DrawPass::kAsset);
  // ALL puts the kinds in and -audio takes one out again, while the unknown word is passed over.
  EXPECT_EQ(settings.suppressedKinds.size(), 8);
  EXPECT_EQ(*settings.suppressedKinds.begin(), OverlayKind::kVideo);
  EXPECT_TRUE(settings.resetButtons);
}

}  // namespace
}  // namespace brod
