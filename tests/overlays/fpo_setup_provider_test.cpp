/*
 * Runs placeholders through a whole gathering, from files on disk to finished overlays. `Gather`
 * writes each descriptor into a placeholder file, lays the files out on one page and calls the
 * export driver, and `Only` adds the expectation that exactly one overlay comes out. The tests
 * cover how settings are carried over, where media files are looked for, how slideshow buttons
 * find their slideshow, and which error ends an export.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "export/driver/export_driver.h"
#include "host/error_utils.h"
#include "host/uri.h"
#include "overlays/overlay_model.h"
#include "overlays/overlay_serializer.h"
#include "shared/export_options.h"
#include "support/article_test.h"
#include "support/images.h"
#include "support/placeholders.h"

namespace test {
namespace {

using namespace brod;
using testing::ElementsAre;

// Both parts go into the XML unescaped, so callers pass well-formed markup. Each descriptor made
// here has the same ID, "x".
std::string Fpo(const std::string& type, const std::string& elements) {
  return R"(<fpo id="x" type=")" + type + R"(">)" + elements + "</fpo>";
}

std::string Video(const std::string& url) { return Fpo("video", "<url>" + url + "</url>"); }

// All slides show the same picture, so that only their IDs and order tell them apart.
std::string Slides(std::initializer_list<std::string> ids) {
  std::string slides;
  for (const std::string& id : ids) {
    slides +=
        R"(<slideshowImage id=")" + id + R"("><displayImage>a.png</displayImage></slideshowImage>)";
  }
  return Fpo("slideshow", "<slideshowImages>" + slides + "</slideshowImages>");
}

// The button names the slide it leads to in "displayAsset" and brings two images of its own, "up"
// and "down".
std::string SlideButton(const std::string& target) {
  return Fpo("slideshow", "<role>thumbnail</role><displayAsset>" + target + R"(</displayAsset>
      <thumbImage id="up">a.png</thumbImage><selectImage id="down">a.png</selectImage>)");
}

class FpoProviderTest : public ArticleTest {
 protected:
  /// Gathers the overlays of a page with these placeholders in a column. Their files are in "fpo".
  ErrorCode Gather(const std::vector<std::string>& descriptors) {
    // A plain image, which yields no overlay. It also means that each placeholder can be added
    // with a leading comma.
    std::string items = R"({"type": "image", "file": "fpo/a.png"})";
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
      const std::string file = "fpo/" + std::to_string(i) + ".swf";
      Write(FromUtf8(file), Placeholder(descriptors[i]));
      // The bounds are left, top, width and height, with 100 between the tops: the second
      // placeholder covers {10, 100, 50, 130}.
      items += R"(, {"type": "image", "file": ")" + file + R"(", "bounds": [10, )" +
               std::to_string(100 * i) + ", 40, 30]}";
    }
    ArticleExportOptions options;
    options.FPOAssetsDirectory = Path(u"library");
    return GatherOverlays(&Open(OnePage(items)), nullptr, options, overlays);
  }

  template <class Overlay>
  const Overlay& Only(const std::vector<std::string>& descriptors) {
    // A function that returns a value cannot use the ASSERT macros, so a failed gathering is
    // reported here and `at` then throws if the list is empty. The reference belongs to `overlays`
    // and should be used before the next gathering.
    EXPECT_EQ(Gather(descriptors), kSuccess);
    EXPECT_EQ(overlays.size(), 1U);
    return dynamic_cast<const Overlay&>(*overlays.at(0));
  }

  const LXFile picture = Write(u"fpo/a.png", PngBytes({40, 30}));
  OverlayList overlays;
};

// Each row sets one element to something other than its default and looks for it under the key of
// the written dictionary. The two names often differ: "playInContext" is written as "PlayInline".
TEST_F(FpoProviderTest, EachSettingOfADescriptorReachesTheOverlay) {
  struct Setting {
    std::string type;
    std::string element;
    WideView key;
    /// Not the default.
    std::string value;
  };
  const Setting settings[] = {
      {"audio", "autoStart", u"AutoStart", "true"},
      {"video", "autoStartDelay", u"AutoStartDelay", "1.5"},
      {"video", "playInContext", u"PlayInline", "false"},
      {"video", "showControlsByDefault", u"ShowControlsByDefault", "true"},
      {"slideshow", "crossFadeImages", u"CrossfadeImages", "false"},
      {"slideshow", "defaultSelected", u"DefaultSelected", "false"},
      {"panorama", "upLimit", u"UpLimit", "5"},
      {"panorama", "downLimit", u"DownLimit", "5"},
      {"panorama", "leftLimit", u"LeftLimit", "5"},
      {"panorama", "rightLimit", u"RightLimit", "5"},
      {"panorama", "rotX", u"RotateX", "5"},
      {"panorama", "rotY", u"RotateY", "5"},
      {"panorama", "fov", u"InitialFOV", "5"},
      {"panorama", "fovMin", u"MinimumFOV", "5"},
      {"panorama", "fovMax", u"MaximumFOV", "5"},
      {"webview", "useTransparentBackground", u"UseTransparentBackground", "true"},
      {"webview", "userInteractionEnabled", u"UserInteractionEnabled", "false"},
      {"webview", "scaleContentToFit", u"ScaleContentToFit", "true"},
      {"hyperlink", "reqConfirmForNav", u"RequireNavigationConfirmation", "false"},
      {"hyperlink", "openInApp", u"OpenInApplication", "false"},
      {"360", "isClockwise", u"IsClockwise", "false"},
      {"360", "loopCount", u"Looping", "-1"},
      {"360", "swipeEnabled", u"WipeEnabled", "false"},
      {"360", "circularViewEnabled", u"CircularViewEnabled", "false"},
      {"360", "framesPerSecond", u"FramesPerSecond", "8"},
  };
  // Every type gets both addresses, so one descriptor pattern serves all rows. The audio file is
  // the picture that the fixture has written.
  const std::string urls = "<url>https://example.org/</url><audioUrl>a.png</audioUrl>";
  for (const auto& [type, element, key, value] : settings) {
    const std::string descriptor =
        Fpo(type, fmt::format("{0}<{1}>{2}</{1}>", urls, element, value));
    const ObjectPtr read = WriteOverlayToDictionary(Only<BaseOverlay>({descriptor}))->Get(key);
    const std::optional<bool> flag = read->GetBoolean();
    // Truth values are compared as "true" or "false" and all else as a number's text. A key with
    // neither throws at `value()`.
    EXPECT_EQ(flag ? fmt::format("{}", *flag) : ToUtf8(RealText(read->GetReal().value())), value)
        << descriptor;
  }
}

// The full search for "media/a.mp4" is thus fpo/media/a.mp4, then the bare name in fpo, then
// library/media/a.mp4. The files are added from the last place to the first, so each new one has
// to win over those already there.
TEST_F(FpoProviderTest, LooksBesideThePlaceholderAndThenInTheAssetsFolder) {
  // Each place that is added comes earlier in the search.
  for (const WideView place : {u"library/media/a.mp4", u"fpo/a.mp4", u"fpo/media/a.mp4"}) {
    const LXFile file = Write(place, "film");
    EXPECT_EQ(Only<VideoOverlay>({Video("media/a.mp4")}).media.file, file);
  }
  // An absolute path or file URI leads straight to its file.
  EXPECT_EQ(Only<VideoOverlay>({Video(picture.Native())}).media.file, picture);
  EXPECT_EQ(Only<VideoOverlay>({Video(ToUtf8(FileToURI(picture)))}).media.file, picture);
  // Without slashes after "file:" the rest counts as relative to the placeholder.
  EXPECT_EQ(Only<VideoOverlay>({Video("file:media/a.mp4")}).media.file, Path(u"fpo/media/a.mp4"));
  EXPECT_EQ(Only<VideoOverlay>({Video("https://example.org/a.mp4")}).media.url,
            u"https://example.org/a.mp4");
}

TEST_F(FpoProviderTest, AFolderIsNotTakenForTheFileOfItsName) {
  // Writing the note creates a folder called a.mp4 at the first place searched. The search has to
  // pass over it and go on to the library.
  Write(u"fpo/a.mp4/notes.txt", "");
  const LXFile film = Write(u"library/a.mp4", "film");
  EXPECT_EQ(Only<VideoOverlay>({Video("a.mp4")}).media.file, film);
}

// The sound is 48 hours old and the picture 24, so the picture's time is the overlay's. The
// placeholder itself was written just now and does not count.
TEST_F(FpoProviderTest, AnOverlayIsAsNewAsItsNewestFile) {
  const LXFile sound = Write(u"fpo/a.mp3", "sound");
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(sound.Native(), now - std::chrono::hours(48));
  std::filesystem::last_write_time(picture.Native(), now - std::chrono::hours(24));

  const auto& audio = Only<AudioOverlay>({Fpo("audio", R"(<audioUrl>a.mp3</audioUrl>
      <assetList><asset tag="play"><url>skin/a.png</url></asset></assetList>)")});
  EXPECT_EQ(audio.GetLastUpdated(), picture.ModificationTime());
  // The asset's ID is its file's name without the extension. The file was named as skin/a.png but
  // found beside the placeholder by its bare name.
  EXPECT_EQ(audio.GetAssets().at(0).id, u"a");
  EXPECT_EQ(audio.GetAssets().at(0).tag, u"play");
}

// The page holds a button, the slideshow and another button, at tops 0, 100 and 200. The first
// button has to wait until its slideshow turns up.
TEST_F(FpoProviderTest, ButtonsJoinTheirSlideshowAlsoWhenTheyAreDrawnFirst) {
  const auto& show =
      Only<SlideshowOverlay>({SlideButton("9"), Slides({"b", "10", "a", "9"}), SlideButton("10")});
  std::vector<WideString> ids;
  for (const OverlayAsset& asset : show.GetAssets()) ids.push_back(asset.id);
  // Numbers sort by value, 9 before 10, and ahead of the letters. The images "up" and "down" come
  // last and only once, although both buttons bring them.
  EXPECT_THAT(ids, ElementsAre(u"9", u"10", u"a", u"b", u"up", u"down"));

  EXPECT_EQ(show.displayBounds.portrait, (TWRect{10, 100, 50, 130}));
  // The overlay grows from the slideshow's own 100 to 130 to take in both buttons, 0 to 230, while
  // the display bounds above keep the slideshow's place.
  EXPECT_EQ(show.GetPortraitBounds(), (TWRect{10, 0, 50, 230}));
  ASSERT_EQ(show.buttons.portrait.size(), 2U);
  const SlideshowOverlayButton& button = show.buttons.portrait[1];
  EXPECT_THAT((std::vector{button.targetID, button.thumbnailID, button.selectedID}),
              ElementsAre(u"10", u"up", u"down"));
}

TEST_F(FpoProviderTest, AStackLinkLeadsToTheArticleBesideThePlaceholder) {
  const std::string link = Fpo("hyperlink", "<url>navto://stack</url>");
  Write(u"fpo/notes.lecd", "");
  Write(u"fpo/too/deep/tides_v.lecd", "");
  // Neither file will do: one name lacks the ending that marks an orientation, and the other lies
  // two folders down.
  EXPECT_EQ(Gather({link}), kLinkedArticleNotFoundErr);
  // The extension may be in any case. An article in a folder directly below is found too, as the
  // next file shows.
  Write(u"fpo/tides_h.LECD", "");
  EXPECT_EQ(Only<HyperlinkOverlay>({link}).url, u"navto://tides_h");
  Write(u"fpo/layouts/tides_v.lecd", "");
  EXPECT_EQ(Only<HyperlinkOverlay>({link}).url, u"navto://tides_v");
}

// A down state image that cannot be found leaves the path unset and the export goes on, whereas a
// video in the same position ends it.
TEST_F(FpoProviderTest, ADownStateImageIsOptional) {
  const std::string link = Fpo("hyperlink", R"(<url>https://example.org/</url>
      <drawDownState>true</drawDownState><downStateURL>down.png</downStateURL>)");
  EXPECT_FALSE(Only<HyperlinkOverlay>({link}).downStateImage.HasPath());
  const LXFile image = Write(u"library/down.png", PngBytes({4, 3}));
  EXPECT_EQ(Only<HyperlinkOverlay>({link}).downStateImage, image);
}

// Two such IDs that differ only there would be one overlay in the package.
TEST_F(FpoProviderTest, AnIdThatXmlCannotHoldIsRefusedAndNamed) {
  // The reference stands for U+FFFE, which XML does not allow as a character. The error text opens
  // with the ID and shows U+FFFD in its place.
  const std::string link =
      R"(<fpo id="a&#xFFFE;b" type="hyperlink"><url>https://a.org/</url></fpo>)";
  EXPECT_EQ(Gather({link}), kInvalidArgumentErr);
  EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(kInvalidArgumentErr)),
              testing::StartsWith("a\uFFFDb: "));
}

// Absolute addresses are not searched for by bare name, so /gone/a.png fails although fpo holds an
// a.png. An empty "skins" element is enough to make audio the unsupported kind, and a button
// without a slideshow is an error too.
TEST_F(FpoProviderTest, AFailureEndsTheExportAndDoesNotReachTheNext) {
  const std::pair<std::string, ErrorCode> cases[] = {
      {Video("gone.mp4"), kAssetNotFoundErr},
      {Video("/gone/a.png"), kAssetNotFoundErr},
      {Video("file:///gone/a.png"), kAssetNotFoundErr},
      {Video("file:gone.mp4"), kAssetNotFoundErr},
      {Video(""), kAssetNotFoundErr},
      {Fpo("audio", "<skins/>"), kUnsupportedPlaceholderErr},
      {Fpo("hologram", ""), kUnsupportedPlaceholderErr},
      {SlideButton("2"), kUnsupportedPlaceholderErr},
      {Fpo("hyperlink", "<url>no scheme</url>"), kAssetUnreadableErr},
  };
  for (const auto& [descriptor, code] : cases) {
    // The button for slide 1 is still waiting for its slideshow when the export fails. The next
    // export has a slide 1, and its empty button list shows that nothing was carried over.
    EXPECT_EQ(Gather({SlideButton("1"), descriptor}), code) << descriptor;
    EXPECT_TRUE(Only<SlideshowOverlay>({Slides({"1"})}).buttons.portrait.empty());
  }
}

}  // namespace
}  // namespace test
