/*
 * Checks which files of a folder become the assets of an overlay, in which order, and with which
 * error when they do not fit. Each test writes a small folder, lists it for one kind of overlay
 * through `List`, and reads single values of the entries with `Listed`.
 */
#include "native/assets/asset_folders.h"

#include <gmock/gmock.h>

#include "native/registry/description_values.h"
#include "shared/error_codes.h"
#include "support/host_test.h"
#include "support/images.h"

namespace brod {
namespace {

using testing::ElementsAre;

class AssetFoldersTest : public test::HostTest {
 protected:
  void Image(WideView path, int width = 4, int height = 3) {
    Write(path, test::PngBytes({width, height, test::kRed}));
  }

  ErrorCode List(OverlayKind kind, WideView folder) {
    // Starts from an empty list, so that entries of an earlier call do not mix with the new ones.
    assets_ = {};
    return BuildAssetListFromFolder(NewDictionaryObject(), kind, Path(folder), context_, assets_);
  }

  std::vector<WideString> Listed(WideView key) const {
    std::vector<WideString> values;
    for (const ObjectPtr& entry : GetArrayElements(assets_.Array())) {
      values.push_back(StringAt(entry, key));
    }
    return values;
  }

  NativeOverlayContext context_;
  AssetList assets_;
};

TEST_F(AssetFoldersTest, ASequenceHasOneImageForEachName) {
  // "a.jpg" and "a.png" share a name and give one entry. The subfolder is not searched, and "a"
  // comes before "B" despite the capital.
  for (const auto name : {u"spin/B.png", u"spin/a.jpg", u"spin/a.png", u"spin/more/c.png"}) {
    Image(name);
  }
  Write(u"spin/notes.txt", "not an image");
  ASSERT_EQ(List(OverlayKind::kThreeSixty, u"spin"), kSuccess);
  EXPECT_THAT(Listed(u"ID"), ElementsAre(u"a", u"B"));

  // A sequence needs a folder, whereas an ad accepts a single image.
  EXPECT_EQ(List(OverlayKind::kThreeSixty, u"spin/B.png"), kAssetNotFoundErr);
  EXPECT_EQ(List(OverlayKind::kAd, u"spin/B.png"), kSuccess);
  EXPECT_THAT(Listed(u"ID"), ElementsAre(u"B"));
}

TEST_F(AssetFoldersTest, AnAudioButtonHasItsPlayAndPausePictures) {
  // Only a suffix at the very end, with a name before it, makes a button picture, so the last
  // three are left out.
  for (const auto name : {u"bell/Btn_play.png", u"bell/Btn_PAUSE.png", u"bell/Btn.png",
                          u"bell/_play.png", u"bell/old_play_2.png"}) {
    Image(name);
  }
  ASSERT_EQ(List(OverlayKind::kAudio, u"bell"), kSuccess);
  EXPECT_THAT(Listed(u"ID"), ElementsAre(u"Btn_PAUSE", u"Btn_play"));
  EXPECT_THAT(Listed(u"Tag"), ElementsAre(u"pause", u"play"));
}

TEST_F(AssetFoldersTest, WebContentIsEveryFileOnceEvenWithALoopOfLinks) {
  for (const auto name :
       {u"web/index.html", u"web/css/site.css", u"web/.DS_Store", u"web/css/Thumbs.db"}) {
    Write(name, "x");
  }
  // The link leads from "web/css" back to "web", so a walk that followed it blindly would never
  // end.
  ASSERT_EQ(Shell("ln -s .. web/css/up").status, 0);
  ASSERT_EQ(List(OverlayKind::kWebView, u"web"), kSuccess);
  EXPECT_THAT(Listed(u"ID"), ElementsAre(u"site", u"index"));
}

TEST_F(AssetFoldersTest, HighResolutionImagesMustMatchWhenTheyAreAskedFor) {
  Image(u"spin/a.png", 20, 15);
  Image(u"spin/b.png", 20, 15);
  Image(u"spin/HD/a.png", 40, 30);
  // "HD" lacks "b.png", which does not matter until alternates are asked for.
  EXPECT_EQ(List(OverlayKind::kThreeSixty, u"spin"), kSuccess);

  context_.includeAlternateAssets = true;
  EXPECT_EQ(List(OverlayKind::kThreeSixty, u"spin"), kHdFolderMismatchErr);
  // The large image must be twice the size: 20 by 15 needs 40 by 30, so a height of 31 fails.
  Image(u"spin/HD/b.png", 40, 31);
  EXPECT_EQ(List(OverlayKind::kThreeSixty, u"spin"), kHdImageSizeErr);
  Image(u"spin/HD/b.png", 40, 30);
  ASSERT_EQ(List(OverlayKind::kThreeSixty, u"spin"), kSuccess);

  const ObjectPtr variant = ElementsAt(assets_.Array()->GetAt(1), u"ResolutionKeyedAssets").at(0);
  EXPECT_EQ(GetDictFile(variant, u"File"), Path(u"spin/HD/b.png"));
  EXPECT_EQ(GetDictInt(variant, u"Res"), 264);
  // "HD" comes first in this path, although on disk the folder lies inside "spin".
  EXPECT_EQ(StringAt(variant, u"Path"), u"HD/spin/b.png");
  EXPECT_EQ(StringAt(variant, u"ResPath"), u"HD");
}

}  // namespace
}  // namespace brod
