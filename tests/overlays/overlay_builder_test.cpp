/*
 * Describes overlays to a builder and checks what it stores, what it merges and what it refuses. A
 * description with a known ID is merged into the overlay that has it, and one with a new ID makes
 * another overlay, placed by the current orientation and page offset. The tests therefore set the
 * orientation and move the offset between descriptions, then read the overlays back. Refusals are
 * checked by error code, and also by the absence of anything left behind in the builder.
 */
#include <limits>

#include "builder_fixture.h"
#include "host/uri.h"
#include "overlays/setup_provider.h"
#include "shared/plug_in_id.h"

namespace test {
namespace {

using namespace brod;
using testing::ElementsAre;
using testing::Pair;

// A, B and C are described in portrait at offsets 0, 1000 and 2000, and some overlays then get a
// landscape description.
TEST_F(BuilderTest, MergesTheTwoAppearancesOfAnOverlay) {
  for (const WideView id : {u"A", u"B", u"C"}) {
    Create(u"Ad", id, {{u"Slotname", u"top"}, {u"Keywords", u"sea"}});
    builder.MovePageOffsetDown(1000);
  }
  builder.SetOrientation(Orientation::kLandscape);
  // "UniqueID" takes precedence over "ID", so this is merged into C and no overlay called "other"
  // appears.
  Create(u"Ad", u"other", {{u"UniqueID", u"C"}, {u"Slotname", u"side"}, {u"Keywords", 7}});
  Create(u"Ad", u"A");
  Create(u"Ad", u"D");

  const OverlayList overlays = builder.GetSortedOverlays();
  // D is third in landscape but does not get index 2: its 4 lies beyond that of C, which was
  // merged before it.
  ASSERT_THAT(Order(overlays), ElementsAre("A=0", "B=1", "C=2", "D=4"));
  const auto& c = dynamic_cast<const AdOverlay&>(*overlays[2]);
  // Two moves of 1000 came before C. The landscape bounds below are unmoved, as setting the
  // orientation starts again without an offset.
  EXPECT_EQ(c.GetPortraitBounds(), kBounds.Moved(0, 2000));
  EXPECT_EQ(c.GetLandscapeBounds(), kBounds);
  // The later string replaces the earlier one, but the 7 given for "Keywords" is no string and
  // leaves "sea" in place.
  EXPECT_EQ(c.slotname, u"side");
  EXPECT_EQ(c.keywords, u"sea");
  // B was described in portrait alone and D in landscape alone, so their other bounds are empty.
  EXPECT_TRUE(overlays[1]->GetLandscapeBounds().IsEmpty());
  EXPECT_TRUE(overlays[3]->GetPortraitBounds().IsEmpty());
}

// A and D are both first in their orientation and share index 0. A was made earlier and so stays
// ahead.
TEST_F(BuilderTest, SortsByIndexAndKeepsTiesInOrder) {
  Create(u"Ad", u"A");
  Create(u"Ad", u"B");
  builder.SetOrientation(Orientation::kLandscape);
  Create(u"Ad", u"D");
  EXPECT_THAT(Order(builder.GetSortedOverlays()), ElementsAre("A=0", "D=0", "B=1"));
}

TEST_F(BuilderTest, NotesTheTimeTheTextAndTheProvidersPlugIn) {
  const LXTime time = LXTime::FromCalendar({2020, 5, 17});
  const auto providers = host::ServiceRegistry().GetServiceObjects(kSetupProviderService);
  {
    // While this scope lasts, new overlays are credited to the provider's plug-in. The overlay
    // made after it has an empty plug-in ID.
    const CurrentProviderScope current(&builder, *providers.at(0));
    Create(u"Ad", u"A",
           {{u"LastUpdated", NewDictionaryObject()->NewDate(time)},
            {u"QLMInternal_AltTextForAutomation", u"A bay"}});
  }
  EXPECT_EQ(Last<AdOverlay>().GetLastUpdated(), time);
  EXPECT_EQ(Last<AdOverlay>().GetAltText(), u"A bay");
  EXPECT_EQ(Last<AdOverlay>().GetCreatorPluginID(), kBroadsheetPluginID);

  // Taken before the call, because a date that is present but unset is replaced by the current
  // time.
  const LXTime before = LXTime::CurrentTime();
  Create(u"Ad", u"B", {{u"LastUpdated", NewDictionaryObject()->NewDate({})}});
  EXPECT_GE(Last<AdOverlay>().GetLastUpdated(), before);
  EXPECT_EQ(Last<AdOverlay>().GetCreatorPluginID(), PluginID{});
}

TEST_F(BuilderTest, RefusesBadDescriptions) {
  // Takes the ID for the case that describes a button under the ID of an ad.
  Create(u"Ad", u"taken");
  const auto assets = [](const Entries& entry) {
    return DictionaryEntry{u"AssetList", List({entry})};
  };
  const auto viewport = [](TWReal width) {
    return DictionaryEntry{u"ViewportBounds", NewRectArray({0, 0, width, 30})};
  };
  // Complete but for the path under test, so that a refusal can only be due to the path.
  const auto alternateAt = [&](const char16_t* path) {
    return DictionaryEntry{
        u"ResolutionKeyedAssets",
        List({{{u"Res", 264}, {u"File", picture}, {u"Path", path}, {u"ResPath", u"HD"}}})};
  };
  // Bounds cut down to three of their four numbers.
  const ObjectPtr threeNumbers = NewRectArray(kBounds);
  threeNumbers->SetCount(3);
  const LXFile text = Write(u"notes.txt", "not an image");

  // The paths among these climb out of the package: "a/../../b.png" goes down one folder and up
  // two. Kind names are case-sensitive, so "ad" is unknown. A web address without a scheme is
  // unreadable, while a well-formed file address that leads nowhere is reported as not found.
  const std::pair<ObjectPtr, ErrorCode> cases[] = {
      {nullptr, kInvalidArgumentErr},
      {Description(u"ad", u"x"), kInvalidArgumentErr},
      {Description(u"Ad", u"x", {{u"ID", 1}, {u"UniqueID", u"x"}}), kInvalidArgumentErr},
      {Description(u"Ad", u"x", {{u"Bounds", threeNumbers}}), kInvalidArgumentErr},
      {Description(u"Button", u"taken"), kOverlayKindMismatchErr},
      {Description(u"360", u"x"), kInvalidArgumentErr},
      {Description(u"Image", u"x", {assets({{u"ID", u"1"}})}), kInvalidArgumentErr},
      {Description(u"Image", u"x", {assets({{u"File", text}})}), kAssetUnreadableErr},
      {Description(u"Image", u"x",
                   {assets({{u"File", picture}, {u"PathToAsset", u"a/../../b.png"}})}),
       kInvalidArgumentErr},
      {Description(u"Image", u"x", {assets({{u"File", picture}, alternateAt(u"../b.png")})}),
       kInvalidArgumentErr},
      {Description(u"Video", u"x", {{u"File", picture}, alternateAt(u"/HD/../../b.mp4")}),
       kInvalidArgumentErr},
      {Description(u"Image", u"x", {oneAsset, ThumbnailAt(u"../t.png")}), kInvalidArgumentErr},
      {Description(u"WebView", u"x", {{u"File", text}, assets({{u"File", Path(u"gone")}})}),
       kAssetUnreadableErr},
      {Description(u"Audio", u"x", {{u"File", text}, assets({{u"File", picture}})}),
       kInvalidArgumentErr},
      {Description(u"Video", u"x"), kInvalidArgumentErr},
      {Description(u"Video", u"x", {{u"URL", u"clip.mp4"}}), kAssetUnreadableErr},
      {Description(u"Video", u"x", {{u"URL", FileToURI(Path(u"gone.mp4"))}}), kAssetNotFoundErr},
      {Description(u"Audio", u"x", {{u"URL", u"file:///gone.mp3"}}), kAssetNotFoundErr},
      {Description(u"Audio", u"x", {{u"File", Path(u"gone.mp3")}, {u"AssetList", List({})}}),
       kAssetNotFoundErr},
      {Description(u"Video", u"x", {{u"File", Path(u"gone.mp4")}}), kAssetNotFoundErr},
      {Description(u"WebView", u"x", {{u"File", Path(u"gone.html")}}), kAssetNotFoundErr},
      {Description(u"Hyperlink", u"x"), kAssetUnreadableErr},
      {Description(u"Hyperlink", u"x", {{u"URL", u"../up.html"}}), kAssetUnreadableErr},
      {Description(u"ImagePan", u"x", {oneAsset}), kInvalidArgumentErr},
      {Description(u"ImagePan", u"x", {oneAsset, viewport(40.5)}), kPanSmallerThanViewportErr},
      {Description(u"Slideshow", u"x", {assets({{u"File", picture}})}), kInvalidArgumentErr},
      {Description(u"Slideshow", u"x", {oneAsset, {u"ButtonList", List({{{u"TargetID", u"1"}}})}}),
       kInvalidArgumentErr},
      {Description(u"Slideshow", u"x", {oneAsset, {u"Role", u"Button"}}),
       kUnsupportedPlaceholderErr},
      {Description(u"Container", u"x", {{u"Children", ArrayOf({Description(u"Video", u"y")})}}),
       kInvalidArgumentErr},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(builder.CreateOverlay(each.first), each.second) << "case " << &each - cases;
  }
  // None of the refused descriptions has left an overlay, or used up the ID "x", which the pan
  // below can take.
  EXPECT_THAT(Order(builder.GetOverlays()), ElementsAre("taken=0"));
  // A viewport exactly as wide as the picture, 40, is accepted, where 40.5 was too wide.
  Create(u"ImagePan", u"x", {oneAsset, viewport(40)});
}

// A viewer places an overlay by whole numbers of 32 bits, and cannot place an empty one.
TEST_F(BuilderTest, RefusesBoundsThatNoViewerCanPlace) {
  constexpr TWReal kHuge = 3e9;
  const auto at = [](TWRect bounds) {
    return Entries{{u"Bounds", NewRectArray(bounds)}, {u"AssetList", List({})}};
  };
  // The first three are reversed or have no height or width. In {-1.5e9, 20, 1.5e9, 70} each edge
  // fits into 32 bits but the width, 3e9, does not. NaN compares false with everything, so a range
  // check has to be put in a way that refuses it.
  const TWRect kCases[] = {
      {10, 20, 5, 70},
      {10, 20, 110, 20},
      {10, 20, 10, 70},
      {-5e9, 20, 110, 70},
      {10, 20, kHuge, 70},
      {-kHuge / 2, 20, kHuge / 2, 70},
      {10, std::numeric_limits<TWReal>::quiet_NaN(), 110, 70},
      {10, 20, 110, std::numeric_limits<TWReal>::infinity()},
  };
  for (const TWRect& bounds : kCases) {
    for (const char16_t* kind : {u"Ad", u"Hyperlink", u"Slideshow"}) {
      EXPECT_EQ(builder.CreateOverlay(Description(kind, u"x", at(bounds))), kInvalidArgumentErr)
          << ToUtf8(kind) << " " << bounds.left << " " << bounds.top << " " << bounds.right << " "
          << bounds.bottom;
    }
  }
  // A slideshow's buttons are placed as well.
  const auto button = [](TWRect bounds) {
    return DictionaryEntry{u"ButtonList",
                           List({{{u"TargetID", u"1"}, {u"Bounds", NewRectArray(bounds)}}})};
  };
  // The slideshow's own bounds are good, but the button's bottom, 0, lies above its top, 9. One
  // bad button is enough to refuse the whole description.
  EXPECT_EQ(
      builder.CreateOverlay(Description(u"Slideshow", u"x", {oneAsset, button({0, 9, 30, 0})})),
      kInvalidArgumentErr);
  EXPECT_TRUE(builder.GetOverlays().empty());

  // The page offset counts: a place that is fine on the first page may be out of reach further on.
  Create(u"Ad", u"edge", at({-2147483647, 0, 0, 2147483647}));
  builder.MovePageOffsetDown(1);
  EXPECT_EQ(builder.CreateOverlay(Description(u"Ad", u"edge", at({-2147483647, 0, 0, 2147483647}))),
            kInvalidArgumentErr);
  Create(u"Slideshow", u"show", {oneAsset, button({0, 9, 30, 10})});
}

TEST_F(BuilderTest, SizesAssetsAndTheirAlternates) {
  const auto alternate = [&](int resolution, const char16_t* folder) {
    return Entries{
        {u"Res", resolution}, {u"File", picture}, {u"Path", u"HD/a.png"}, {u"ResPath", folder}};
  };
  // The entry in the middle has a resolution but no file. It is passed over, not refused, which
  // leaves three assets: the main one and two alternates.
  const DictionaryEntry alternates{
      u"ResolutionKeyedAssets",
      List({alternate(264, u"A"), {{u"Res", 300}}, alternate(264, u"B")})};
  Create(u"Image", u"x",
         {{u"AssetList", List({{{u"File", Write(u"a.pdf", "%PDF")},
                                {u"ExplicitBounds", NewRectArray({0, 0, 99.5, 50})},
                                {u"PathToAsset", u"art/a.pdf"},
                                alternates}})}});
  const std::vector<OverlayAsset>& assets = Last<ImageOverlay>().GetAssets();
  ASSERT_EQ(assets.size(), 3U);
  // The size comes from "ExplicitBounds", with 99.5 taken up to 100, while the alternates have the
  // 40 by 30 of their picture.
  EXPECT_EQ(std::pair(assets[0].width, assets[0].height), std::pair(100U, 50U));
  EXPECT_EQ(assets[0].relativePath, u"art/a.pdf");
  EXPECT_EQ(std::pair(assets[1].width, assets[1].height), std::pair(40U, 30U));
  EXPECT_EQ(assets[1].relativePath, u"HD/a.png");

  // The first asset names a resolution's folder, but the last rendition of a video.
  ResolutionPaths paths;
  EXPECT_EQ(Last<ImageOverlay>().GetResolutionKeyedAssets(paths), 132U);
  EXPECT_THAT(paths, ElementsAre(Pair(264, u"A")));
  Create(u"Video", u"v", {{u"File", picture}, alternates});
  // `paths` still holds folder A from the image, so this call has to replace what it finds there.
  EXPECT_EQ(Last<VideoOverlay>().GetResolutionKeyedAssets(paths), 132U);
  EXPECT_THAT(paths, ElementsAre(Pair(264, u"B")));
}

// A place in the package is below its overlays' folder however it is written.
TEST_F(BuilderTest, APathToAnAssetIsAPlaceInThePackage) {
  // A leading slash, doubled slashes and "." steps drop out. The two dots in "a..png" are part of
  // a name, not a step up, and stay.
  for (const auto& [written, place] :
       {std::pair(u"/art//a.png", u"art/a.png"), std::pair(u"./art/./a.png", u"art/a.png"),
        std::pair(u"art/a..png", u"art/a..png")}) {
    Create(u"Image", WideString(written),
           {{u"AssetList", List({{{u"File", picture}, {u"PathToAsset", written}}})}});
    EXPECT_EQ(Last<ImageOverlay>().GetAssets().front().relativePath, place) << ToUtf8(written);
  }
  // So is the path of a file for screens of a higher resolution.
  const DictionaryEntry alternate{
      u"ResolutionKeyedAssets",
      List({{{u"Res", 264}, {u"File", picture}, {u"Path", u"/HD//./a.png"}, {u"ResPath", u"HD"}}})};
  Create(u"Image", u"hd", {{u"AssetList", List({{{u"File", picture}, alternate}})}});
  // An alternate follows its main asset in the list, which makes it the last one here.
  EXPECT_EQ(Last<ImageOverlay>().GetAssets().back().relativePath, u"HD/a.png");
  Create(u"Video", u"hd video", {{u"File", picture}, alternate});
  EXPECT_EQ(Last<VideoOverlay>().renditions.at(264).path, u"HD/a.png");
  // And that of an image's thumbnail.
  Create(u"Image", u"small", {oneAsset, ThumbnailAt(u"/small//t.png")});
  const auto& thumbnails = Last<ImageOverlay>().thumbnails;
  // Thumbnails are kept per orientation; the check takes whichever one is there.
  const auto& thumbnail = thumbnails.portrait ? thumbnails.portrait : thumbnails.landscape;
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->path, u"small/t.png");
}

// A single description keeps both mentions of a file, which makes 2. Repeating it in the same
// orientation adds nothing. In landscape one mention is added and the other skipped as a repeat,
// which makes 3.
TEST_F(BuilderTest, OnlyALaterDescriptionSkipsRepeatedAssets) {
  const DictionaryEntry twice{u"AssetList", List({{{u"File", picture}}, {{u"File", picture}}})};
  Create(u"360", u"x", {twice});
  Create(u"360", u"x", {twice});
  EXPECT_EQ(Last<ThreeSixtyViewerOverlay>().GetAssets().size(), 2U);
  builder.SetOrientation(Orientation::kLandscape);
  Create(u"360", u"x", {twice});
  EXPECT_EQ(Last<ThreeSixtyViewerOverlay>().GetAssets().size(), 3U);
}

TEST_F(BuilderTest, TellsKindsOfUrlApart) {
  // A file URI ends up as a file, and the web address stays empty.
  Create(u"Video", u"local", {{u"URL", FileToURI(picture)}});
  EXPECT_EQ(Last<VideoOverlay>().media.file, picture);
  EXPECT_EQ(Last<VideoOverlay>().media.url, u"");

  // A web address keeps its é, but in a mail address it becomes the escaped UTF-8 bytes C3 A9.
  // Each link asks to open in the application, and only the web address gets it.
  const std::tuple<WideString, WideString, bool> links[] = {
      {u"https://example.org/é", u"https://example.org/é", true},
      {u"MailTo:rené@example.org", u"MailTo:ren%C3%A9@example.org", false},
      {u"tel:123", u"tel:123", false},
      {u"sms:123", u"sms:123", false},
  };
  for (const auto& [given, stored, inApplication] : links) {
    Create(u"Hyperlink", given, {{u"URL", given}, {u"OpenInApplication", true}});
    EXPECT_EQ(Last<HyperlinkOverlay>().url, stored);
    EXPECT_EQ(Last<HyperlinkOverlay>().openInApplication, inApplication);
  }
}

TEST_F(BuilderTest, KeepsASlideshowsTimesInRange) {
  const auto times = [&](WideView id, bool on, double seconds) {
    Create(u"Slideshow", id,
           {oneAsset,
            {u"AutoStart", on},
            {u"CrossfadeImages", on},
            {u"AutoStartDelay", seconds},
            {u"CrossfadeImagesDelay", seconds},
            {u"AutoTransitionDuration", seconds}});
    const auto& show = Last<SlideshowOverlay>();
    return std::vector{show.autoStartDelay, show.crossfadeImagesDelay, show.autoTransitionDuration};
  };
  // With both switches off, the 5 seconds given for the two delays are ignored and they stay at 0
  // and 0.5. The transition's duration has no switch and takes the 5.
  EXPECT_THAT(times(u"off", false, 5), ElementsAre(0, 0.5, 5));
  EXPECT_THAT(times(u"long", true, 90), ElementsAre(60, 60, 60));
  // The upper limit is 60 for all three. The lower one is 0 for the start delay and 0.125 for the
  // other two.
  EXPECT_THAT(times(u"short", true, -1), ElementsAre(0, 0.125, 0.125));
}

TEST_F(BuilderTest, ButtonsWidenTheirSlideshow) {
  builder.MovePageOffsetDown(1000);
  Create(u"Slideshow", u"x", {oneAsset});
  // The description of a button adds to the slideshow with the same ID. Its own "Bounds" count for
  // nothing; only those in "ButtonList" widen the overlay. It takes no index either, so the next
  // overlay gets 1.
  Create(
      u"Slideshow", u"x",
      {oneAsset,
       {u"Role", u"Button"},
       {u"Bounds", NewRectArray({1, 1, 2, 2})},
       {u"ButtonList", List({{{u"TargetID", u"1"}, {u"Bounds", NewRectArray({0, 80, 30, 90})}}})}});
  Create(u"Ad", u"next");

  const OverlayList overlays = builder.GetOverlays();
  EXPECT_THAT(Order(overlays), ElementsAre("x=0", "next=1"));
  const auto& show = dynamic_cast<const SlideshowOverlay&>(*overlays[0]);
  // With the offset of 1000, the slideshow covers {10, 1020, 110, 1070} and the button {0, 1080,
  // 30, 1090}; this is the union of both. The relative bounds below are measured from its corner
  // at 0, 1020, so the button's top is 1080 - 1020 = 60.
  EXPECT_EQ(show.GetPortraitBounds(), (TWRect{0, 1020, 110, 1090}));
  EXPECT_EQ(GetSlideshowDisplayBoundsRelative(show, Orientation::kPortrait),
            (TWRect{10, 0, 110, 50}));
  EXPECT_EQ(GetSlideshowButtonRelativeBounds(show.buttons.portrait.at(0), show),
            (TWRect{0, 60, 30, 70}));
  // No description had a "LastUpdated" key, so the time stays unset. The current time is filled in
  // only for a key whose date is unset.
  EXPECT_FALSE(show.GetLastUpdated().IsValid());
}

}  // namespace
}  // namespace test
