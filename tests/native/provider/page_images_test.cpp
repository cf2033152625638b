// What the page image, the thumbnail and the table of contents show of interactive items, and what
// drawing them leaves of the document.

#include <gmock/gmock.h>

#include "host/commands.h"
#include "host/interactivity.h"
#include "native/provider/native_setup_provider.h"
#include "support/article_test.h"
#include "support/images.h"
#include "support/overlay_labels.h"

namespace brod {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::OverlayLabels;
using test::Rgba;

// No bounds of its own, so that one string can serve as a state of a button or slideshow and as
// the content of a frame.
const std::string kRedFrame = R"({"type": "frame", "fill": "#ff0000"})";
const std::string kGreenFrame = R"({"type": "frame", "fill": "#00ff00"})";
/// Where every item under test is.
const std::string kBounds = R"("bounds": [0, 0, 400, 400])";

/// Red in its first state, but saved showing its green one.
const std::string kSlideshow = R"({"type": "multiState", "id": "show", "active": 1, )" + kBounds +
                               R"(, "states": [{"items": [)" + kRedFrame + R"(]}, {"items": [)" +
                               kGreenFrame + "]}]}";
// It lies to the right of the item bounds, from x 500 to 700, so a sample at x 200 sees just the
// slideshow and one at x 600 just the button. Its action is what makes the slideshow an
// interactive one.
const std::string kNextButton = R"({"type": "button", "bounds": [500, 0, 200, 200], "normal": [)" +
                                kRedFrame +
                                R"(], "actions": [{"do": "nextState", "target": "show"}]})";

/// A blue frame whose content is a red item on the layer.
const std::string kLayerScroller =
    R"({"type": "frame", "name": "Side", "fill": "#0000ff", )" + kBounds + R"(},
    {"type": "frame", "name": "Side", "fill": "#ff0000", "layer": "Scrollable Content",
     "bounds": [0, 0, 400, 900]})";

// The "Scrollable Content" layer has to stay last, since the tests below look at its visibility
// through GetLayers().back().
std::string Layers(bool visible) {
  return std::string(R"("layers": [{"name": "Page"}, {"name": "Scrollable Content", "visible": )") +
         (visible ? "true" : "false") + "}]";
}

class PageImagesTest : public test::ArticleTest {
 protected:
  // Files that the items refer to have to exist before a document is exported. The cube gets one
  // image for each of the six sides that the 360 and Panorama cases load from their asset folder.
  PageImagesTest() {
    Write(u"red.png", test::PngBytes({400, 400, kRed}));
    Write(u"film.mp4", "film");
    for (const char16_t side : WideView(u"123456")) {
      Write(WideString(u"cube/") + side + u".png", test::PngBytes({8, 8, kGreen}));
    }
  }

  /// The colour at a point of the page in one of its images.
  static Rgba ColorAt(const test::PackageItems& files, std::string_view image, int x = 200,
                      int y = 200) {
    // Matching by suffix leaves out the folder and whatever comes before the name, and the first
    // match is taken.
    const auto named = [&](const auto& file) { return file.first.ends_with(image); };
    const auto file = std::ranges::find_if(files, named);
    // An image that was not written fails the test by an exception, rather than passing for a
    // colour.
    if (file == files.end()) throw std::runtime_error("no " + std::string(image));
    const test::Picture picture = test::DecodeImage(file->second);
    constexpr int kPageWidth = 768;
    // Both coordinates are scaled by the width, so the height of the image has no part in the
    // result. In an image 384 wide, the point (200, 300) of the page is read at (100, 150).
    return picture.At(x * picture.width / kPageWidth, y * picture.width / kPageWidth);
  }

  test::PackageItems ExportPage(const std::string& items, const std::string& more = {}) {
    return ExportPair(test::OnePage(items, more), {});
  }
};

// The blue fill tells the frame from its content: blue means that the frame was drawn and its
// content was not, or that it has none.
std::string Frame(const std::string& members) {
  return R"({"type": "frame", "fill": "#0000ff", )" + kBounds + ", " + members + "}";
}

// `more` goes between two members and so must be empty or end with a comma. The cases use it to
// add a "down" appearance.
std::string LinkButton(const std::string& more) {
  return R"({"type": "button", )" + kBounds + R"(, "normal": [)" + kRedFrame + "], " + more +
         R"("actions": [{"do": "goToUrl", "url": "https://example.org/"}]})";
}

TEST_F(PageImagesTest, ThePageLeavesOutWhatTheViewerShowsAndTheThumbnailDoesNot) {
  const std::string poster = R"(, "items": [{"type": "image", "file": "red.png"}])";
  const std::string content = R"(, "items": [)" + kRedFrame + "]";
  const std::string webView = OverlayLabels({{"Type", "WebView"}, {"URL", "https://example.org/"}});
  // White on the page means that the whole item is left out, blue that the frame is drawn without
  // its content, and red that its content or poster is drawn. For the driven slideshow, red is the
  // first state and green would be the saved one. Web views show the difference between a poster
  // and other content: an image stays on the page, a frame inside does not.
  const struct {
    std::string items;
    Rgba page, thumbnail;
  } kCases[] = {
      {kSlideshow + "," + kNextButton, kWhite, kRed},
      // With nothing to drive it, it is no slideshow.
      {kSlideshow, kGreen, kGreen},
      {LinkButton(""), kRed, kRed},
      {LinkButton(R"("down": [)" + kGreenFrame + "], "), kWhite, kRed},
      {Frame(R"("link": {"page": 0})"), kBlue, kBlue},
      {Frame(OverlayLabels({{"Type", "Ad"}})), kWhite, kBlue},
      {Frame(test::ScrollableFrameLabels() + content), kBlue, kRed},
      {Frame(OverlayLabels({{"WebViewOverlayContainer", "true"}}) + content), kBlue, kRed},
      {Frame(webView + poster), kRed, kRed},
      {Frame(webView + content), kBlue, kRed},
      {Frame(OverlayLabels({{"Type", "ImagePan"}}) + poster), kRed, kRed},
      {Frame(OverlayLabels({{"Type", "Panorama"}, {"AssetList", "cube"}}) + poster), kRed, kRed},
      {Frame(OverlayLabels({{"Type", "360"}, {"AssetList", "cube"}}) + poster), kRed, kRed},
      {Frame(R"("items": [{"type": "movie", "file": "film.mp4", "poster": "red.png"}])"), kRed,
       kRed},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.items);
    const auto files = ExportPage(each.items);
    EXPECT_EQ(ColorAt(files, "asset_P1.png"), each.page);
    // The smaller images share one expectation, because they all have to show the item as a reader
    // first meets it, including what the page leaves to the viewer.
    for (const auto* small : {"thumb_P1.png", "scrubber_P1.png", "toc.png"}) {
      EXPECT_EQ(ColorAt(files, small, 200, 300), each.thumbnail) << small;
    }
  }
}

// The red item is 900 high and its blue frame 400. At y 300 both cover the point, so blue shows
// that the red one was not drawn over the frame; at y 600 only the red one could give a colour, so
// the page has to be white. The result may not depend on whether the layer was visible when saved.
TEST_F(PageImagesTest, TheScrollableContentLayerIsOnlyInItsOverlay) {
  for (const bool visible : {false, true}) {
    const auto files = ExportPage(kLayerScroller, Layers(visible));
    for (const auto* image : {"asset_P1.png", "thumb_P1.png", "toc.png"}) {
      EXPECT_EQ(ColorAt(files, image, 200, 300), kBlue) << image;
      EXPECT_EQ(ColorAt(files, image, 200, 600), kWhite) << image;
    }
    EXPECT_EQ(ColorAt(files, "_Content_P_0.png"), kRed);
  }
}

TEST_F(PageImagesTest, TheConfigurationReplacesTheBuiltInRules) {
  // Each line replaces a whole built-in rule and does not add to it. With only video named for the
  // page, the button and the ad, which the page leaves out by default, are drawn there.
  Write(AppFolder() / u"NativeOverlays.config",
        "SuppressOverlayTypesForAssets: video\n"
        "SuppressOverlayTypesForThumbnails: ad\n"
        "ResetSlideshowsToTopState: thumbnailpass\n");
  const auto files = ExportPage(kSlideshow + "," + kNextButton + R"(,
      {"type": "frame", "fill": "#0000ff", "bounds": [0, 500, 400, 400], )" +
                                OverlayLabels({{"Type", "Ad"}}) + "}");
  // The point is inside the button, which is no longer left out of the page.
  EXPECT_EQ(ColorAt(files, "asset_P1.png", 600, 100), kRed);
  EXPECT_EQ(ColorAt(files, "asset_P1.png", 200, 700), kBlue);
  EXPECT_EQ(ColorAt(files, "thumb_P1.png"), kRed);
  EXPECT_EQ(ColorAt(files, "thumb_P1.png", 200, 700), kWhite);
  // The reset is now named for the thumbnail pass alone, so the scrubber image keeps the saved
  // second state while the thumbnail above shows the first.
  EXPECT_EQ(ColorAt(files, "scrubber_P1.png"), kGreen);
}

TEST_F(PageImagesTest, ALegacySlideshowTakesItsButtonsOffThePage) {
  Write(AppFolder() / u"Bundler.config", "generateLegacySlideshow: true\n");
  IDocument& document = Open(test::OnePage(kSlideshow + "," + kNextButton));

  const auto overlays = Overlays(&document);
  // The button has no overlay of its own here: it is listed in the slideshow's ButtonList, and
  // counting one overlay shows that it is not exported twice.
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(GetDictString(overlays[0], u"Type"), u"Slideshow");
  EXPECT_EQ(GetArrayElements(overlays[0]->Get(u"ButtonList")).size(), 1u);

  const auto files = ExportPair(&document, nullptr);
  // One point is in the slideshow and the other in the button. At y 100 both are covered, as the
  // button ends at y 200.
  for (const int x : {200, 600}) {
    EXPECT_EQ(ColorAt(files, "asset_P1.png", x, 100), kWhite);
    EXPECT_EQ(ColorAt(files, "thumb_P1.png", x, 100), kRed);
  }
}

class UntouchedDocumentTest : public PageImagesTest {
 protected:
  // Compares the saved text, and also the active state, the layer, the modified flag and the undo
  // name, each of which drawing could change. `modified` is the flag that the document had before
  // the work under test.
  void ExpectUntouched(bool modified = false) {
    EXPECT_EQ(test::SavedText(document_), saved_);
    // The slideshow is saved with state 1 active, and drawing a thumbnail switches it to state 0,
    // so 1 shows that it was switched back.
    EXPECT_EQ(host::Interactivity().GetActiveState(test::Item(document_, u"show")), 1);
    EXPECT_FALSE(document_.GetLayers().back().visible);
    EXPECT_EQ(document_.IsModified(), modified);
    EXPECT_EQ(host::Commands().GetUndoName(), std::nullopt);
  }

  /// Has a state to reset and a layer to show.
  IDocument& document_ =
      Open(test::OnePage(kLayerScroller + "," + kSlideshow + "," + kNextButton, Layers(false)));
  // Declared after document_, because members are initialised in that order and this one reads the
  // document before a test touches it.
  const std::string saved_ = test::SavedText(document_);
};

TEST_F(UntouchedDocumentTest, AfterAnExportOrAGathering) {
  // Both values are tried, since code that only cleared the flag afterwards would pass with false
  // and lose a user's unsaved mark with true.
  for (const bool modified : {false, true}) {
    document_.SetModified(modified);
    ExportPair(&document_, nullptr);
    ExpectUntouched(modified);
    Overlays(&document_);
    ExpectUntouched(modified);
    Export(document_, {{u"AssetFormat", u"pdf"}});
    ExpectUntouched(modified);
  }
}

TEST_F(UntouchedDocumentTest, AfterARenderThatNeverEnds) {
  const auto provider =
      host::CreateObject<IBroadsheetSetupProvider>(kNativeOverlaySetupProviderClass);
  const UIDRef page = document_.GetPages().front();
  const UIDRef show = test::Item(document_, u"show");
  ASSERT_EQ(provider->BeginGatherOverlays(), kSuccess);
  ASSERT_EQ(provider->BeginDocument(document_, Orientation::kPortrait, {}), kSuccess);
  ASSERT_EQ(provider->OpenPage(document_, page, 0, nullptr), kSuccess);
  // Two passes are set up for one item and neither is ended. The second finds state 0 already
  // active, so the state to go back to has to be the one from before the first.
  provider->SetupOverlay(show, DrawPass::kAsset, nullptr);
  provider->SetupOverlay(show, DrawPass::kThumbnail, nullptr);
  // Shows that the setup really changed the document; otherwise the check at the end would pass
  // with nothing to restore.
  ASSERT_EQ(host::Interactivity().GetActiveState(show), 0);
  ASSERT_TRUE(document_.GetLayers().back().visible);

  // Ending the gathering is the only clean-up that this test calls, so it alone has to undo what
  // both setups left.
  provider->EndGatherOverlays();
  ExpectUntouched();
}

}  // namespace
}  // namespace brod
