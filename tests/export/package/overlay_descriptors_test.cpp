/*
 * Gives overlay descriptions to the builder, packages the article and checks the descriptors that
 * come out. Descriptions add up in the builder: a second one with the same ID under the other
 * orientation joins the first in one overlay. Each helper of the test class packages anew, so a
 * test can change the context or describe more between two expectations and see the effect at
 * once. Numbers that no test sets, such as 40 x 30 at (10, 20), come from the fixture's default
 * bounds.
 */
#include "export/package/packager_fixture.h"

namespace test {
namespace {

using namespace brod;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

class OverlayDescriptorTest : public PackagerTest {
 protected:
  // Formats before the article format hold the descriptors within the index, so the same
  // expressions have to be asked of another document there.
  std::string Document() {
    return Package()[context_.formatVersion < kArticleFormatVersion ? "Vellum.xml"
                                                                    : "Overlays.xml"];
  }
  std::string Markup(const std::string& expression) { return XPathMarkup(Document(), expression); }
  std::vector<std::string> All(const std::string& expression) {
    return XPathAll(Document(), expression);
  }
  // Starts at the overlays element, so the data of an overlay nested in a container shows up
  // inside its container's and not a second time by itself.
  std::string Data() { return Markup("//overlays/overlay/data/*"); }
};

TEST_F(OverlayDescriptorTest, GeometryIsRoundedAndPlacedAsTheFormatWants) {
  const DictionaryEntry url{u"URL", u"https://example.org/"};
  // The array holds left, top, right and bottom. The expected numbers agree with rounding each
  // edge and then subtracting: 10.5 to 11 and 110.5 to 111 give a width of 100, 20.49 to 20 and
  // 70.69 to 71 give a height of 51. Rounding the height of 50.2 itself would give 50.
  Describe(u"Hyperlink", u"more",
           {url, {u"Bounds", NewRectArray({10.5, 20.49, 110.5 + 1e-9, 70.69})}});
  // The landscape description names no bounds and so has the default ones, which lets the widths
  // 100 and 40 tell the two orientations apart below.
  builder_.SetOrientation(Orientation::kLandscape);
  Describe(u"Hyperlink", u"more", {url});

  EXPECT_EQ(Markup("/*"),
            "<overlays version='3.0.0' targetViewer='35.0.0'><overlay id='more' type='hyperlink'"
            " lastUpdated='2014-03-07T09:05:02Z' x='11' y='20' width='100' height='51'><data>"
            "<url>https://example.org/</url><reqNavConfirm>false</reqNavConfirm>"
            "<openInApp>true</openInApp></data></overlay></overlays>");
  // The newer format has room for one set of bounds, as attributes. Portrait was taken above; a
  // landscape-only article takes the landscape width.
  context_.orientationMode = OrientationMode::kLandscapeOnly;
  EXPECT_THAT(All("//overlay/@width"), ElementsAre("40"));

  // The article is still landscape-only here, yet the older format writes the bounds of both
  // orientations, as elements and no longer as attributes.
  TargetViewer(32);
  EXPECT_EQ(Markup("//overlay[not(@x)]/*[rectangle]"),
            "<portraitBounds><rectangle x='11' y='20' width='100' height='51'/></portraitBounds>"
            "<landscapeBounds><rectangle x='10' y='20' width='40' height='30'/></landscapeBounds>");
}

TEST_F(OverlayDescriptorTest, OlderFormatsLackTheNewerSettings) {
  DescribeEveryKind();
  const std::pair<VersionTriple, std::size_t> counts[] = {
      {kFormatVersion22, 0}, {kFormatVersion23, 3}, {kFormatVersion24, 4}};
  for (const auto& [format, count] : counts) {
    // Sets the format alone and leaves the target viewer at 35, so the differing counts come from
    // the format version.
    context_.formatVersion = format;
    EXPECT_EQ(All("//allowPause | //hideWhenFinishedPlaying | //continuePlayingInBackground"
                  " | //isTrustedContent")
                  .size(),
              count);
  }
}

TEST_F(OverlayDescriptorTest, AVideoNamesTheFoldersOfItsRenditions) {
  // ResPath is the rendition's folder and Path its place in the package, whatever the source file
  // is called: big.mp4 ends up as H_D/media/surf.mp4. That is the base video's relative path below
  // another folder, so the descriptor needs to name just the folder. The colon becomes an
  // underscore in both places, and a resolution of 264 is written as scale 2.0000.
  const auto rendition = DictionaryOf({{u"Res", 264},
                                       {u"File", Write(u"media/big.mp4", "big")},
                                       {u"Path", u"H:D/media/surf.mp4"},
                                       {u"ResPath", u"H:D"}});
  Describe(u"Video", u"surf",
           {{u"File", Write(u"media/surf.mp4", "small")},
            {u"AutoStartDelay", 1.5},
            {u"QLMInternal_AltTextForAutomation", u"Surf"},
            {u"ResolutionKeyedAssets", ArrayOf({rendition})}});
  EXPECT_EQ(
      Data(),
      "<videoUrl>OverlayResources/media/surf.mp4</videoUrl>"
      "<playInContext>true</playInContext><showControlsByDefault>false</showControlsByDefault>"
      "<allowPause>true</allowPause><hideWhenFinishedPlaying>true</hideWhenFinishedPlaying>"
      "<autoStart>false</autoStart><autoStartDelay>1.5000</autoStartDelay>"
      "<QLMInternal_AltTextForAutomation>Surf</QLMInternal_AltTextForAutomation>"
      "<overlayAssetAlternates basePath='OverlayResources'>"
      "<overlayAssetAlternate scale='2.0000' path='OverlayResources/H_D'/>"
      "</overlayAssetAlternates>");
  // The two videos differ in content, so this also shows that the rendition has not been mixed up
  // with the base file, which holds "small".
  EXPECT_EQ(Package()["OverlayResources/H_D/media/surf.mp4"], "big");
}

TEST_F(OverlayDescriptorTest, FramesAreSortedAndSlidesAreNot) {
  // Listed with img10 first on purpose. Sorting by number puts img2 ahead, while sorting as plain
  // text would leave img10 in front and prove nothing.
  const DictionaryEntry portrait{u"AssetList",
                                 ArrayOf({AssetEntry(u"a/img10.png"), AssetEntry(u"a/img2.png")})};
  Describe(u"360", u"buoy", {portrait});
  Describe(u"Slideshow", u"slides", {portrait});
  builder_.SetOrientation(Orientation::kLandscape);
  Describe(u"360", u"buoy", {{u"AssetList", ArrayOf({AssetEntry(u"a/img1.png")})}});

  // Sorting stays within an orientation: img1 belongs to landscape and so follows the portrait
  // frames instead of leading them.
  EXPECT_THAT(All("//*[@id='buoy']//overlayAsset/@id"), ElementsAre("img2", "img10", "img1"));
  EXPECT_THAT(All("//*[@id='slides']//overlayAsset/@id"), ElementsAre("img10", "img2"));
}

TEST_F(OverlayDescriptorTest, SlideshowButtonsFollowTheirSlides) {
  const auto button = [](const char16_t* target) {
    return DictionaryOf({{u"TargetID", target}, {u"Bounds", NewRectArray({0, 0, 5, 5})}});
  };
  // The buttons are given as s2, x, s1. Those with a slide come out in slide order, and x, which
  // matches no slide, goes last.
  Describe(u"Slideshow", u"slides",
           {{u"AssetList", ArrayOf({AssetEntry(u"a/s1.png"), AssetEntry(u"a/s2.png")})},
            {u"ButtonList", ArrayOf({button(u"s2"), button(u"x"), button(u"s1")})}});

  EXPECT_THAT(All("//button/@targetID"), ElementsAre("s1", "s2", "x"));
  // The landscape layout is part of the union to show its absence: any such element would add
  // markup to the result and fail the comparison.
  EXPECT_EQ(Markup("//portraitLayout/displayBounds | //button[1] | //landscapeLayout"),
            "<displayBounds><rectangle x='10' y='20' width='40' height='30'/></displayBounds>"
            "<button targetID='s1' defaultID='' selectedID='' stopEnabled='false'>"
            "<bounds><rectangle x='0' y='0' width='5' height='5'/></bounds></button>");
}

TEST_F(OverlayDescriptorTest, OnlyAnImageOfPdfPagesHasStyling) {
  // PathToAsset decides the place in the package instead of the source path, so a/logo.pdf is
  // packaged as p/1.pdf, and the page index follows as #3.
  const Entries pdf{{u"OverlayAssetType", u"pdf"}, {u"PageIndex", 3}, {u"PathToAsset", u"p/1.pdf"}};
  const auto thumbnail = [](const LXFile& file) {
    return DictionaryOf({{u"File", file}, {u"ID", u"t"}, {u"Width", 4}, {u"Height", 3}});
  };
  // The two alphas are written differently: 0.5 with four decimals, but 1e-9, which is zero for
  // practical purposes, as a bare 0.
  Describe(u"Image", u"logo",
           {{u"AssetList", ArrayOf({AssetEntry(u"a/logo.pdf", pdf)})},
            {u"Thumbnail", thumbnail(Image(u"a/small.png"))},
            {u"BackgroundColor", 0xFF0000},
            {u"BackgroundAlpha", 0.5},
            {u"PDFBackgroundAlpha", 1e-9},
            {u"VerticalJustification", u"bottom"}});
  TargetViewer(32);
  EXPECT_EQ(Data(),
            "<backgroundColor>0xff0000</backgroundColor><backgroundAlpha>0.5000</backgroundAlpha>"
            "<verticalJustification>bottom</verticalJustification>"
            "<pdfBackgroundAlpha>0</pdfBackgroundAlpha>"
            "<overlayAsset id='logo' width='40' height='30' landscape='false' type='pdf'>"
            "OverlayResources/p/1.pdf#3</overlayAsset>"
            "<pdfThumbnail id='t' width='4' height='3' landscape='false'>"
            "OverlayResources/a/small.png</pdfThumbnail>");

  // With a PNG on the landscape side no styling element is left, although the portrait description
  // still has its settings. The missing landscape thumbnail is passed over without an error, so
  // the portrait one stands alone after both assets.
  builder_.SetOrientation(Orientation::kLandscape);
  Describe(u"Image", u"logo",
           {{u"AssetList", ArrayOf({AssetEntry(u"a/logo.png")})},
            {u"Thumbnail", thumbnail(Path(u"missing.png"))}});
  EXPECT_THAT(All("//data/*"),
              ElementsAre("OverlayResources/p/1.pdf#3", "OverlayResources/a/logo.png",
                          "OverlayResources/a/small.png"));
}

TEST_F(OverlayDescriptorTest, WebContentStaysAroundItsStartPage) {
  // Describes a page with one image below its folder and one beside that folder, reached through
  // "..". Both must keep their position relative to the page, or the page's own links would break.
  // For the same reason a;b.png keeps its semicolon, which the index tests see replaced in other
  // files.
  const auto site = [&](const char16_t* id, const WideString& folder) {
    Describe(u"WebView", id,
             {{u"File", Write(folder + u"/index.html", "<img src='art/a;b.png'>")},
              {u"AssetList", ArrayOf({AssetEntry(folder + u"/art/a;b.png"),
                                      AssetEntry(folder + u"/../common/" + id + u".png")})}});
  };
  // A folder that already starts with OverlayResources keeps its whole path. For any other, as in
  // the next call, the last folder is what remains: x/what? becomes OverlayResources/what_, and
  // its neighbour common lands directly in OverlayResources.
  site(u"nested", u"OverlayResources/web/deep");
  site(u"odd", u"x/what?");

  EXPECT_THAT(All("//webViewUrl"), ElementsAre("OverlayResources/web/deep/index.html",
                                               "OverlayResources/what_/index.html"));
  EXPECT_THAT(
      KeysOf(Package()),
      IsSupersetOf({"OverlayResources/web/deep/index.html", "OverlayResources/web/deep/art/a;b.png",
                    "OverlayResources/web/common/nested.png", "OverlayResources/what_/index.html",
                    "OverlayResources/what_/art/a;b.png", "OverlayResources/common/odd.png"}));
}

TEST_F(OverlayDescriptorTest, WebContentNamesThatItsDocumentsCannotHoldTakeAnUnderscore) {
  // XML 1.0 allows neither U+0001 nor U+FFFE, not even as a character reference, so a manifest
  // with the raw name could not be parsed. The replacement has to reach both the packaged path and
  // the manifest, otherwise the manifest would name a file that is not there.
  Describe(u"WebView", u"odd",
           {{u"File", Write(u"site/index.html", "<p>tide</p>")},
            {u"AssetList", ArrayOf({AssetEntry(u"site/a\u0001b\uFFFE.png")})}});
  const auto package = Package();
  EXPECT_TRUE(package.contains("OverlayResources/site/a_b_.png"));
  EXPECT_THAT(package.at("manifest.xml"), HasSubstr("\"OverlayResources/site/a_b_.png\""));
}

TEST_F(OverlayDescriptorTest, AnAdTakesItsSlotsSize) {
  TargetViewer(32);
  // The slot size replaces width and height while the position stays at (10, 20). Of the pairs,
  // a:1 is written; :2 has no key and b has no value, so both are dropped.
  Describe(
      u"Ad", u"slot",
      {{u"Slotsize", u"300x250"}, {u"Keywords", u"sea,boats"}, {u"KeyValuePairs", u"a:1,:2,b"}});
  Describe(u"Ad", u"flat", {{u"Slotsize", u"300x0"}});
  Describe(u"Ad", u"plain", {{u"Slotsize", u"abc"}});

  EXPECT_EQ(Markup("//overlay[@id='slot']"),
            "<overlay id='slot' type='ad' provider='medialets' lastUpdated='2014-03-07T09:05:02Z'>"
            "<portraitBounds><rectangle x='10' y='20' width='300' height='250'/></portraitBounds>"
            "<data><slotname id=''/><keyword id='sea'/><keyword id='boats'/>"
            "<keyValuePair id='a' value='1'/></data></overlay>");
  // Three ads give two rectangles. One width is the slot's 300, the other the default 40, so an
  // empty size such as 300x0 and an unreadable one such as abc do not end alike: one of them has
  // no rectangle.
  EXPECT_THAT(All("//overlay//rectangle/@width"), ElementsAre("300", "40"));
}

TEST_F(OverlayDescriptorTest, AButtonsActionsNest) {
  // Key and value of a parameter become an attribute of the action itself, here state='High', and
  // not a child element.
  const auto parameter = DictionaryOf({{u"Key", u"state"}, {u"Value", u"High"}});
  const auto action =
      DictionaryOf({{u"Action", DictionaryOf({{u"Selector", u"goto"},
                                              {u"Target", u"box"},
                                              {u"Parameters", ArrayOf({parameter})}})}});
  // Wraps one member in a group, so nested calls build nested groups. Type 0 is written as
  // sequence and type 1 as parallel.
  const auto group = [](int type, const ObjectPtr& member) {
    return DictionaryEntry{u"ActionGroup",
                           DictionaryOf({{u"Type", type}, {u"Actions", ArrayOf({member})}})};
  };
  const auto click =
      DictionaryOf({{u"Name", u"click"}, group(0, DictionaryOf({group(1, action)}))});
  const auto match =
      DictionaryOf({{u"Attr", u"a"}, {u"Value", u"v"}, {u"Set", u"s"}, {u"To", u"t"}});
  // The type of a binding decides how its dictionary is read: 0 makes an onevent element with
  // action groups, 1 a match element with four attributes.
  Describe(u"Button", u"next",
           {{u"Bindings", ArrayOf({DictionaryOf({{u"Type", 0}, {u"Binding", click}}),
                                   DictionaryOf({{u"Type", 1}, {u"Binding", match}})})}});

  EXPECT_EQ(Markup("//overlay"),
            "<overlay id='next' type='button' x='10' y='20' width='40' height='30'><data>"
            "<stateTransitionDuration>0.0000</stateTransitionDuration><bindings>"
            "<onevent name='click'><actiongroup type='sequence'><actiongroup type='parallel'>"
            "<action selector='goto' target='box' state='High'/></actiongroup></actiongroup>"
            "</onevent><match attr='a' value='v' set='s' to='t'/></bindings></data></overlay>");
}

TEST_F(OverlayDescriptorTest, AContainerHoldsStatesAndWholeOverlays) {
  const auto state =
      DictionaryOf({{u"ID", u"Low"}, {u"Items", ArrayOf({DictionaryOf({{u"ID", u"t"}})})}});
  // Built with Description() and not Describe(), because a child reaches the builder inside its
  // container. Describing it as well would make it an overlay of its own.
  const auto table = Description(u"ScrollableContent", u"t",
                                 {{u"AssetList", ArrayOf({AssetEntry(u"a/table.png")})}});
  Describe(
      u"Container", u"box",
      {{u"LayoutPolicy", u"Snap"},
       {u"States", DictionaryOf({{u"StatesArray", ArrayOf({state})}, {u"DefaultState", u"Low"}})},
       {u"EventHandlers", ArrayOf({DictionaryOf({{u"Type", u"swipe"}, {u"Handler", u"next"}})})},
       {u"Children", ArrayOf({table})}});

  // The scrollable child is written as two overlays: an added container, t_Container, takes its
  // position, and the image within keeps the ID and the size but moves to (0, 0), since its bounds
  // now count from that container. The policy Snap is written in lower case, whereas the state
  // name Low keeps its capital.
  EXPECT_EQ(
      Data(),
      "<layoutPolicy>snap</layoutPolicy>"
      "<states default='Low'><state id='Low'><item id='t'/></state></states>"
      "<showScrollIndicators>true</showScrollIndicators>"
      "<allowCircularSwiping>true</allowCircularSwiping>"
      "<hiddenUntilTriggered>false</hiddenUntilTriggered>"
      "<stateTransitionDuration>0.0000</stateTransitionDuration><eventHandling>"
      "<event type='swipe' handler='next' reverseDirection='false'/></eventHandling><children>"
      "<overlay id='t_Container' type='container' lastUpdated='2014-03-07T09:05:02Z' x='10'"
      " y='20' width='40' height='30'><data><layoutPolicy>none</layoutPolicy>"
      "<showScrollIndicators>true</showScrollIndicators><children>"
      "<overlay id='t' type='image' lastUpdated='2014-03-07T09:05:02Z' x='0' y='0' width='40'"
      " height='30'><data><overlayAsset id='table' width='40' height='30'>"
      "OverlayResources/a/table.png</overlayAsset></data></overlay>"
      "</children></data></overlay></children>");
}

}  // namespace
}  // namespace test
