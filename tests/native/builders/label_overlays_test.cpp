/*
 * Checks the overlays that a frame's labels or the media inside it call for: image sequences,
 * panning images, ads, audio, video and web views. Frame and Package return the JSON of one item,
 * while WriteImage, Write and WritePackage lay out the files that it refers to, which has to
 * happen before the export. Tests of failures use TryItems and then read the error text, which
 * speaks of the latest failure; the others follow names from the overlay document to the packed
 * files. The last test makes the file system itself fail.
 */
#include "builder_test.h"
#include "headless/files/file_system.h"
#include "headless/interactivity/media_items.h"
#include "host/error_utils.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The labels fill their object alone, so they must not end with a comma. The bounds 10 20 100 50
// return in the expected boxes.
std::string Frame(const std::string& labels, const std::string& items = {}) {
  return R"({"type": "frame", "bounds": [10, 20, 100, 50], "labels": {)" + labels +
         R"(}, "items": [)" + items + "]}";
}

// The frame has no labels, so the placed HTML item alone makes it a web view.
std::string Package(const std::string& file, const std::string& start = "index.html") {
  return Frame("", R"({"type": "html", "package": ")" + file + R"(", "start": ")" + start + "\"}");
}

using LabelOverlaysTest = BuilderTest;

TEST_F(LabelOverlaysTest, WhatLacksItsAssetsFailsTheExport) {
  for (const auto name : {u"1", u"2", u"3", u"4", u"5"}) {
    WriteImage(WideString(u"five/") + name + u".png", 4, 4);
  }
  // The name promises an image, but the content is plain text.
  Write(u"none/broken.png", "no image");
  WritePackage(Path(u"clock.zip"), {{"index.html", "tick"}});

  // Each row spoils one thing. Five images are too few for a panorama. The folder "none" offers a
  // sequence no usable image, so its asset counts as not found, whereas the same file placed
  // directly counts as unreadable. A web view needs a page: the folder "five" has none, and a
  // package's start page has to lie within the package, so neither the full path of an existing
  // file nor a path that climbs out with ".." will do.
  const std::pair<std::string, ErrorCode> cases[] = {
      {Frame(R"("@Type": "Panorama", "@AssetList": "five")"), brod::kAssetNotFoundErr},
      {Frame(R"("@Type": "360", "@AssetList": "none")"), brod::kAssetNotFoundErr},
      {Frame(R"("@Type": "Ad", "@AssetList": "gone")"), brod::kAssetNotFoundErr},
      {Frame(R"("@Type": "ImagePan")"), brod::kAssetNotFoundErr},
      {Frame(R"("@Type": "ImagePan")", R"({"type": "image", "file": "none/broken.png"})"),
       brod::kAssetUnreadableErr},
      {Frame("", R"({"type": "movie", "file": "gone.mp4"})"), brod::kAssetNotFoundErr},
      {Frame(R"("@Type": "Audio", "@URL": "https://example.org/a.mp3", "@AssetList": "five")"),
       brod::kAssetNotFoundErr},
      {Frame(R"("@Type": "WebView", "@URL": "gone.html")"), brod::kWebViewWithoutContentErr},
      {Frame(R"("@Type": "WebView", "@URL": "five")"), brod::kWebViewWithoutContentErr},
      {Package("clock.zip", "other.html"), brod::kWebViewWithoutContentErr},
      {Package("clock.zip", ToUtf8(Path(u"five/1.png").Path())), brod::kWebViewWithoutContentErr},
      {Package("clock.zip", "../clock/index.html"), brod::kWebViewWithoutContentErr},
  };
  for (const auto& [item, code] : cases) EXPECT_EQ(TryItems(item), code) << item;
}

TEST_F(LabelOverlaysTest, AWebViewWithNothingToShowNamesThePackageThatItWasPlacedFrom) {
  Write(u"broken.zip", "no package");
  WritePackage(Path(u"clock.zip"), {{"index.html", "tick"}});
  // The last has no package, and so no subject left from the others.
  const std::pair<std::string, std::string> cases[] = {
      {Package("broken.zip"), ToUtf8(Path(u"broken.zip").Path()) + ": A web view"},
      {Package("clock.zip", "other.html"), ToUtf8(Path(u"clock.zip").Path()) + ": A web view"},
      {Frame(R"("@Type": "WebView", "@URL": "gone.html")"), "A web view"},
  };
  for (const auto& [item, start] : cases) {
    // Has to fail first, because the error text below describes this failure.
    ASSERT_EQ(TryItems(item), brod::kWebViewWithoutContentErr) << item;
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(brod::kWebViewWithoutContentErr)),
                testing::StartsWith(start));
  }
}

TEST_F(LabelOverlaysTest, AMissingAssetIsNamed) {
  // A relative name is reported as its full path in the test's folder, and a file URL as the plain
  // path within it.
  const std::pair<std::string, WideString> cases[] = {
      {Frame(R"("@Type": "360", "@AssetList": "spin")"), Path(u"spin").Path()},
      {Frame(R"("@Type": "Ad", "@AssetList": "gone.png")"), Path(u"gone.png").Path()},
      {Frame(R"("@Type": "Audio", "@URL": "file:///gone/a.mp3")"), u"/gone/a.mp3"},
      {Frame(R"("@Type": "Video", "@URL": "file:///gone/v.mp4")"), u"/gone/v.mp4"},
  };
  for (const auto& [item, path] : cases) {
    ASSERT_EQ(TryItems(item), brod::kAssetNotFoundErr) << item;
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(brod::kAssetNotFoundErr)),
                testing::StartsWith(ToUtf8(path) + ": An overlay's file"));
  }
}

TEST_F(LabelOverlaysTest, ASequenceStopsAtItsLastImageUnlessItGoesRound) {
  WriteImage(u"spin/1.png", 4, 4);
  // The sequence stops only if it neither goes round nor loops without end, and an explicit
  // "@AutoPlayStopAtLast" has the last word: "no" gives false where the circular setting alone
  // would give true.
  for (const auto& [labels, stops] : {
           std::pair{R"("@LoopCount": "3")", "false"},
           std::pair{R"("@CircularViewEnabled": "false")", "true"},
           std::pair{R"("@CircularViewEnabled": "false", "@LoopCount": "-1")", "false"},
           std::pair{R"("@CircularViewEnabled": "false", "@AutoPlayStopAtLast": "no")", "false"},
       }) {
    ExportItems(Frame(R"("@Type": "360", "@AssetList": "spin/1.png", )" + std::string(labels)));
    EXPECT_EQ(Value("//autoPlayStopAtLast"), stops) << labels;
  }
}

TEST_F(LabelOverlaysTest, AssetsAreAlsoLookedForBesideThePlacedImage) {
  WriteImage(u"media/poster.png", 4, 4);
  // The folder exists only beside the poster, not beside the document. Its image is blue and the
  // poster is red, so the colour shows which one was used.
  WriteImage(u"media/spin/1.png", 4, 4, kBlue);
  ExportItems(Frame(R"("@Type": "360", "@AssetList": "spin")",
                    R"({"type": "image", "file": "media/poster.png"})"));
  EXPECT_EQ(PictureAt("//overlayAsset").At(0, 0), kBlue);
}

TEST_F(LabelOverlaysTest, AnOverlayWithoutAnAreaFailsTheExportNamingIt) {
  WriteImage(u"spin/1.png", 4, 4);
  // The first item has neither width nor height, the second only lacks height. One zero side is
  // enough to fail.
  for (const std::string item : {
           R"({"type": "frame", "name": "Flat", "bounds": [10, 20, 0, 0],
               "labels": {"@Type": "360", "@AssetList": "spin"}})",
           R"({"type": "frame", "name": "Flat", "bounds": [10, 20, 100, 0], "fill": "#ff0000",
               "link": {"url": "https://example.org/"}})",
       }) {
    ASSERT_EQ(TryItems(item), brod::kInvalidArgumentErr) << item;
    // The overlay's ID starts with the item's name and an underscore, so the message leads back to
    // the item.
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(brod::kInvalidArgumentErr)),
                testing::StartsWith("Flat_"));
  }
}

TEST_F(LabelOverlaysTest, AnAdHasTheSizeOfItsSlot) {
  // A size counts only if the whole text is two positive whole numbers around an "x", with spaces
  // allowed. Anything else, such as a unit at the end or a fraction, leaves the frame's own 100 x
  // 50. The position is the frame's in either case.
  for (const auto& [size, box] :
       {std::pair{"300x250", "10 20 300 250"}, std::pair{"x250", "10 20 100 50"},
        std::pair{"300", "10 20 100 50"}, std::pair{"-5x20", "10 20 100 50"},
        std::pair{"300x250px", "10 20 100 50"}, std::pair{"300.5x250", "10 20 100 50"},
        std::pair{" 300 x 250 ", "10 20 300 250"}}) {
    ExportItems(Frame(R"("@Type": "Ad", "@Slotsize": ")" + std::string(size) + "\""));
    EXPECT_THAT(Boxes("//overlay"), ElementsAre(box)) << size;
  }
}

TEST_F(LabelOverlaysTest, AnImagePanStartsWithWhatTheFrameShows) {
  WriteImage(u"chart.png", 400, 300);
  ExportItems(Frame(R"("@Type": "ImagePan")",
                    R"({"type": "image", "file": "chart.png", "bounds": [-20, 10, 200, 150]})"),
              {{u"Width", 384}, {u"Height", 512}});
  // The export is half the page's size, 384 for 768, so the frame's 10 20 100 50 is halved.
  EXPECT_THAT(Boxes("//overlay"), ElementsAre("5 10 50 25"));
  // The viewport is in the image's own pixels and ignores the export's scale. The image has 400
  // pixels on 200 units, or 2 per unit. The frame starts 10 - (-20) = 30 and 20 - 10 = 10 units
  // into it, which gives 60 20, and shows 100 x 50 units, which gives 200 x 100.
  EXPECT_THAT(Boxes("//initialViewport"), ElementsAre("60 20 200 100"));
}

TEST_F(LabelOverlaysTest, MediaTakeTheirSettingsFromTheFrameOrElseFromThemselves) {
  Write(u"clip.mp4", "movie");
  Write(u"bell.mp3", "sound");
  WriteImage(u"player/bell_play.png", 4, 4, kGreen);
  const std::string movie =
      R"({"type": "movie", "file": "clip.mp4", "labels": {"@PlayInline": "false"}})";
  // The first frame has a setting of its own, so the movie's labels are ignored. The second
  // frame's "note" is no setting, so the movie's labels apply.
  ExportItems(Frame(R"("@AllowPause": "false")", movie) + "," + Frame(R"("note": "x")", movie) +
              "," +
              Frame(R"("@AssetList": "player")",
                    R"({"type": "sound", "file": "bell.mp3", "playOnLoad": true, "delay": 2})"));
  EXPECT_THAT(Values("//allowPause"), ElementsAre("false", "true"));
  // For the first movie its own "@PlayInline" would have given "false"; "true" shows that the
  // frame's labels replace the movie's as a whole.
  EXPECT_THAT(Values("//playInContext"), ElementsAre("true", "false"));
  EXPECT_EQ(FileAt("//videoUrl"), "movie");
  // The picture is called after the sound file, "bell", with the tag "play" added.
  EXPECT_EQ(PictureAt("//overlayAsset[@tag='play']").At(0, 0), kGreen);
  // The sound's own start and delay still hold although its frame has a label.
  EXPECT_EQ(Value("number(//data[audioUrl and autoStart='true']/autoStartDelay)"), "2");
}

TEST_F(LabelOverlaysTest, MediaFromAStoreAreFetchedOnceAndStayInTheAssetFolder) {
  auto& store = host::Service<headless::MediaItems>();
  // The first name tries to climb two folders up, and both end in the same file name. Neither may
  // lead out of the asset folder or replace the other's file.
  store.Store(u"store://a/clip.mp4", {u"../../clip.mp4", "first"});
  store.Store(u"store://b/clip.mp4", {u"clip.mp4", "second"});
  const auto movie = [](const std::string& shelf) {
    return Frame("", R"({"type": "movie", "file": "store://)" + shelf + R"(/clip.mp4"})");
  };
  ExportItems(movie("a") + "," + movie("b") + "," + movie("a"));
  // Three movies need two deliveries, because the third has the same address as the first.
  EXPECT_EQ(store.Deliveries(), 2);
  EXPECT_EQ(FileAt("//overlay[2]//videoUrl"), "second");
  EXPECT_EQ(FileAt("//overlay[3]//videoUrl"), "first");
}

TEST_F(LabelOverlaysTest, AWebViewShowsAFolderAUrlOrCode) {
  Write(u"clock/index.html", "tick");
  Write(u"clock/css/face.css", "round");
  ExportItems(Frame(R"("@Type": "WebView", "@URL": "clock/index.html")") + "," +
              Frame(R"("@Type": "WebView", "@URL": "https://example.org/")") + "," +
              Frame(R"("@AutoStart": "true")", R"({"type": "html", "code": "<b>Ebb & flöw</b>"})"));
  EXPECT_EQ(FileAt("//overlay[1]//webViewUrl"), "tick");
  // The label names only the page, yet the whole folder comes along, so the page still finds its
  // style sheet.
  EXPECT_EQ(ItemOf(files_, "OverlayResources/clock/css/face.css"), "round");
  EXPECT_EQ(Value("//overlay[2]//webViewUrl"), "https://example.org/");
  // The code goes into the page's body as it stands, with neither "&" nor "ö" escaped.
  EXPECT_THAT(FileAt("//overlay[3]//webViewUrl"), HasSubstr(" >\n<b>Ebb & flöw</b>\n</body>"));
  EXPECT_THAT(Values("//autoStart"), ElementsAre("false", "false", "true"));
}

TEST_F(LabelOverlaysTest, AFileThatIsCalledAfterAnOddNameIsFoundInThePackage) {
  // The name holds a path upwards and a control character. FileAt follows the address in the
  // overlay, so the test passes only if that address and the stored name agree.
  ExportItems(Frame("", R"({"type": "html", "name": "../a\u0001b", "code": "tick"})"));
  EXPECT_THAT(FileAt("//webViewUrl"), HasSubstr("tick"));
}

// The package's XML documents cannot hold these characters, so the stored name has none either.
TEST_F(LabelOverlaysTest, AnAssetIsFoundUnderTheNameThatTheOverlayGivesIt) {
  // Pairs the character as it is on disk with its JSON escape.
  for (const auto& [folder, inJson] :
       {std::pair{u"a\x01", "a\\u0001"}, std::pair{u"a\uFFFE", "a\\uFFFE"},
        std::pair{u"a\uFFFF", "a\\uFFFF"}}) {
    WriteImage(WideString(folder) + u"/b" + folder + u".png", 4, 4, kBlue);
    ExportItems(Frame(R"("@Type": "360", "@AssetList": ")" + std::string(inJson) + "\""));
    // The folder and the file both contain the character, and each gets an underscore in its
    // place.
    EXPECT_EQ(Value("//overlayAsset"), "OverlayResources/a_/ba_.png") << inJson;
    EXPECT_EQ(PictureAt("//overlayAsset").At(0, 0), kBlue) << inJson;
  }
}

TEST_F(LabelOverlaysTest, EachPlacedPackageHasAFolderOfItsOwn) {
  WritePackage(Path(u"clock.zip"), {{"index.html", "tick"}, {"face.css", "round"}});
  Write(u"clock/index.html", "loose");
  WritePackage(Path(u"clock/clock.zip"), {{"index.html", "tock"}});
  // The first and third name the same package in two ways. The second is another package with the
  // same file name, and the fourth is a loose folder called like the unpacked first one.
  ExportItems(Package("clock.zip") + "," + Package("clock/clock.zip") + "," +
              Package("./clock.zip") + "," +
              Frame(R"("@Type": "WebView", "@URL": "clock/index.html")"));
  // A package unpacked into "clock" would have replaced the loose page.
  EXPECT_EQ(FileAt("//overlay[4]//webViewUrl"), "loose");
  EXPECT_EQ(FileAt("//overlay[1]//webViewUrl"), "tick");
  EXPECT_EQ(FileAt("//overlay[2]//webViewUrl"), "tock");
  // Both spellings lead to one unpacked copy, which is why face.css may occur just once below.
  EXPECT_EQ(Value("//overlay[3]//webViewUrl"), Value("//overlay[1]//webViewUrl"));
  EXPECT_THAT(PathsOf(files_), testing::Contains(testing::EndsWith("face.css")).Times(1));
}

TEST_F(LabelOverlaysTest, PackagesMayStartInSubfoldersOfOneName) {
  WritePackage(Path(u"a.zip"), {{"site/index.html", "tick"}});
  WritePackage(Path(u"b.zip"), {{"site/index.html", "tock"}});
  // Both start pages have the same path inside their packages, so the subfolder's name alone
  // cannot keep them apart. The leading "./" must make no difference.
  ExportItems(Package("a.zip", "site/index.html") + "," + Package("b.zip", "./site/index.html"));
  EXPECT_EQ(FileAt("//overlay[1]//webViewUrl"), "tick");
  EXPECT_EQ(FileAt("//overlay[2]//webViewUrl"), "tock");
}

TEST_F(LabelOverlaysTest, AlternativeTextIsAddedWhenTheSettingsAskForIt) {
  const std::string item = R"({"type": "frame", "alt": "Crossing", "bounds": [0, 0, 9, 9],
    "items": [{"type": "movie", "url": "https://example.org/a.mp4"}]})";
  ExportItems(item);
  EXPECT_EQ(Value("count(//QLMInternal_AltTextForAutomation)"), "0");

  // Written between two exports of the same item, so the setting alone accounts for the
  // difference, and the second export has to pick it up.
  Write(SettingsFolder() / u"OrvexQLMSettings/VellumGenerationSettings.config",
        "QLMInternal_UseAltTextForAutomation: true\n");
  ExportItems(item);
  EXPECT_EQ(Value("//QLMInternal_AltTextForAutomation"), "Crossing");
}

TEST_F(LabelOverlaysTest, NoFailedWriteOfAnAssetGoesUnnoticed) {
  WritePackage(Path(u"clock.zip"), {{"index.html", "tick"}});
  // Unpacked files, a generated page and a button's pictures reach the package in different ways,
  // so all of them are on this one page.
  IDocument& document = OpenPages(
      {Package("clock.zip") + "," + Frame("", R"({"type": "html", "code": "tock"})") + R"(,
    {"type": "button", "bounds": [0, 0, 9, 9], "normal": [{"type": "frame", "fill": "#00ff00"}],
     "down": [{"type": "frame", "fill": "#000000"}], "actions": [{"do": "firstPage"}]})"});
  const Entries small = {{u"Width", 192}, {u"Height", 256}};
  auto& files = host::Service<headless::FileSystem>();
  const auto before = files.WriteCount();
  // This run has to succeed, since it supplies the number of writes that the loop goes through.
  ASSERT_EQ(TryExport(document, small), kSuccess);
  // Fails one write per export, from the last back to the first. With three writes that makes
  // three more exports, and each has to report an error.
  for (auto write = files.WriteCount() - before; write > 0; --write) {
    files.FailWrite(write);
    EXPECT_NE(TryExport(document, small), kSuccess) << "write " << write;
  }
}

}  // namespace
}  // namespace test
