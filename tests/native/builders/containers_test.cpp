/*
 * Exports scrollable frames and multi-state items and checks the containers, tiles, events and
 * bindings that come out. The helpers return JSON text for single items, which the tests join with
 * commas and pass to ExportItems or TryItems; the queries then read the overlay document and the
 * pictures that it names. Colours tell the sources apart: red is scrolled content or the first
 * state, blue by default the second state, green and black the two pictures of a button. The tests
 * that need a bundler setting write it with Configure before they export.
 */
#include <set>

#include "builder_test.h"
#include "host/error_utils.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kImages = "//overlay[@type='image']";
// Picks the state containers alone: overlays that are direct children of one with the layout
// policy "snap".
const std::string kStates = "//overlay[data/layoutPolicy='snap']/data/children/overlay";

/// A scrollable frame of 301 x 200 at (300, 200).
std::string Scroller(const std::string& content, const std::string& labels = {},
                     const std::string& more = {}) {
  // Both insertions stand in front of further members, so a non-empty `more` or `labels` has to
  // end with a comma.
  return R"({"type": "frame", "name": "Log", "bounds": [300, 200, 301, 200], )" + more +
         R"("labels": {)" + labels +
         R"("@Type": "WebView", "@WebViewOverlayContainer": "true"}, "items": [)" + content + "]}";
}

std::string RedContent(const std::string& bounds, const std::string& items = {}) {
  return R"({"type": "frame", "fill": "#ff0000", "bounds": )" + bounds + R"(, "items": [)" + items +
         "]}";
}

// Here the labels fill their object alone and must not end with a comma. The frames inside the
// states have no bounds of their own; the tests expect them to fill the item's 200 x 120. An empty
// second state leaves that state without items.
std::string Gallery(const std::string& labels,
                    const std::string& secondState = R"({"type": "frame", "fill": "#0000ff"})") {
  return R"({"type": "multiState", "id": "g", "name": "Gallery", "bounds": [40, 60, 200, 120],
    "labels": {)" +
         labels + R"(}, "states": [
      {"name": "Low", "items": [{"type": "frame", "fill": "#ff0000"}]},
      {"name": "High", "items": [)" +
         secondState + "]}]}";
}

// Only x varies, so that two buttons can stand side by side; y stays 60, the top of the gallery,
// which makes their offset from it 0.
std::string Button(const std::string& actions, int x = 300) {
  return R"({"type": "button", "bounds": [)" + std::to_string(x) + R"(, 60, 40, 20],
    "normal": [{"type": "frame", "fill": "#00ff00"}], "down": [{"type": "frame", "fill": "#000000"}],
    "actions": [)" +
         actions + "]}";
}

using ContainersTest = BuilderTest;

TEST_F(ContainersTest, ContentIsCutIntoTilesOfAnEvenSize) {
  ExportItems(Scroller(RedContent("[300, 200, 700, 200]")));
  EXPECT_THAT(Boxes("//overlay[@type='container']"), ElementsAre("300 200 301 200"));
  // The frame is 301 wide, and the tiles take the next even width, 302. Content of 700 gives 302 +
  // 302 + 96, so the last tile is narrower than the others.
  EXPECT_THAT(Boxes(kImages), ElementsAre("0 0 302 200", "302 0 302 200", "604 0 96 200"));
  // The frame does not cut off what lies beyond it.
  EXPECT_EQ(PictureAt(kImages + "[3]//overlayAsset").Count(kRed), 96 * 200);
}

TEST_F(ContainersTest, ContentIsNotCutIntoCountlessTiles) {
  // With a frame of 2 x 2, content of 200 x 202 would need 100 x 101 = 10,100 tiles. The export
  // has to refuse that rather than write them.
  EXPECT_EQ(TryItems(R"({"type": "frame", "bounds": [0, 0, 2, 2],
    "labels": {"@WebViewOverlayContainer": "true"}, "items": [)" +
                     RedContent("[0, 0, 200, 202]") + "]}"),
            brod::kInvalidArgumentErr);
}

// The frame spans 300 to 601 across and 200 to 400 down. Content that is 302.5 wide exceeds it by
// 1.5 and still does not count as wider. Content of 299 from 303 ends at 602, one unit past the
// edge, but is narrower than the frame, so it scrolls only once the label makes its position
// count. Of the direction values, "2" leaves the vertical swipe and "3" the horizontal one.
TEST_F(ContainersTest, AFrameScrollsWhereItsContentIsLargerAndItsLabelAllows) {
  const struct {
    std::string content, labels;
    std::vector<std::string> swipes;
  } cases[] = {
      {"[300, 200, 400, 400]", "", {"horizontalSwipe", "verticalSwipe"}},
      {"[300, 200, 400, 400]", R"("@ScrollDirection": "2",)", {"verticalSwipe"}},
      {"[300, 200, 400, 400]", R"("@ScrollDirection": "3",)", {"horizontalSwipe"}},
      {"[300, 200, 302.5, 400]", "", {"verticalSwipe"}},
      {"[303, 200, 299, 200]", "", {}},
      {"[303, 200, 299, 200]", R"("@UseInitialDesignView": "true",)", {"horizontalSwipe"}},
  };
  // An empty list of swipes also demands that the export raises no event at all, since
  // ElementsAreArray compares the whole list.
  for (const auto& [content, labels, swipes] : cases) {
    ExportItems(Scroller(RedContent(content), labels));
    EXPECT_THAT(Values("//event/@type"), ElementsAreArray(swipes)) << content << labels;
  }
}

TEST_F(ContainersTest, TheStrokeIsLeftOutOfTheFrame) {
  // Across, a centred stroke of 4 takes 2 from either side, so x is 302 and the width 301 - 4 =
  // 297. An inside stroke takes its full 4 from either side: x is 304 and the width 301 - 8 = 293.
  for (const auto& [alignment, box] :
       {std::pair{"center", "302 203 297 194"}, std::pair{"inside", "304 200 293 200"}}) {
    ExportItems(Scroller(RedContent("[300, 200, 200, 400]"), "",
                         R"("stroke": {"color": "#000000", "weight": 4, "align": ")" +
                             std::string(alignment) + R"("},)"));
    EXPECT_THAT(Boxes("//overlay[@type='container']"), ElementsAre(box)) << alignment;
  }
}

TEST_F(ContainersTest, NestedOverlaysAreMeasuredFromTheContentOrFromTheFrame) {
  // The content starts 50 to the left of the frame and 20 above it, and the button lies inside
  // both, so the two origins give different numbers for the same items.
  const std::string content = RedContent("[250, 180, 280, 190]", R"(
    {"type": "button", "bounds": [320, 230, 40, 20], "normal": [{"type": "frame", "fill": "#00ff00"}],
     "down": [{"type": "frame", "fill": "#000000"}],
     "actions": [{"do": "goToUrl", "url": "https://example.org/"}]})");

  ExportItems(Scroller(content));
  // Measured from the content's corner: the content is at 0 0 and the button at 320 - 250 = 70 and
  // 230 - 180 = 50.
  EXPECT_THAT(Boxes("//children/overlay"), ElementsAre("0 0 280 190", "70 50 40 20"));
  // The button is an overlay of its own, so its green must not be painted into the content's
  // picture as well.
  EXPECT_EQ(PictureAt(kImages + "//overlayAsset").Count(kGreen), 0);
  EXPECT_EQ(PictureAt("//upStateURL").Count(kGreen), 40 * 20);

  ExportItems(Scroller(content, R"("@UseInitialDesignView": "true",)"));
  // Measured from the frame's corner: the content is at 250 - 300 = -50 and 180 - 200 = -20, the
  // button at 320 - 300 = 20 and 230 - 200 = 30.
  EXPECT_THAT(Boxes("//children/overlay"), ElementsAre("-50 -20 280 190", "20 30 40 20"));
}

TEST_F(ContainersTest, EachStateIsAContainerWithItsOwnPicture) {
  // The page is 768 x 1024, so this size doubles it, and the bounds 40 60 200 120 become 80 120
  // 400 240. The states are measured from the gallery and hence start at 0 0.
  ExportItems(Gallery(R"("@SwipeEnabled": "true")"), {{u"Width", 1536}, {u"Height", 2048}});
  EXPECT_THAT(Boxes("//overlay[data/states]"), ElementsAre("80 120 400 240"));
  EXPECT_THAT(Boxes(kStates), ElementsAre("0 0 400 240", "0 0 400 240"));
  // A state refers to its container by ID, so the two lists must agree in order as well as in
  // content.
  EXPECT_EQ(Values("//state/item/@id"), Values(kStates + "/@id"));
  EXPECT_EQ(PictureAt(kStates + "[1]//overlayAsset").Count(kRed), 400 * 240);
  EXPECT_EQ(PictureAt(kStates + "[2]//overlayAsset").Count(kBlue), 400 * 240);
  // Swiping needs neither a default state nor bindings; those come with labels that this gallery
  // does not have.
  EXPECT_EQ(Value("count(//states/@default | //bindings)"), "0");
}

TEST_F(ContainersTest, AStrokeAroundOneStateMakesRoomInAllAndDoesNotScroll) {
  ExportItems(Gallery(R"("@SwipeEnabled": "true")",
                      R"({"type": "frame", "stroke": {"color": "#000000", "weight": 8}})"));
  // The stroke of 8 reaches 4 beyond the bounds on every side: 40 - 4 = 36, 60 - 4 = 56, 200 + 8 =
  // 208 and 120 + 8 = 128.
  EXPECT_THAT(Boxes("//overlay[data/states]"), ElementsAre("36 56 208 128"));
  EXPECT_THAT(Boxes(kImages), ElementsAre("0 0 208 128", "0 0 208 128"));
  // The first state has no stroke. Its picture grows to 208 x 128 like the other one, but its red
  // keeps the original 200 x 120.
  EXPECT_EQ(PictureAt(kStates + "[1]//overlayAsset").Count(kRed), 200 * 120);
  // The one event is the swipe between states. If the added room counted as overflowing content,
  // scroll events would join it.
  EXPECT_THAT(Values("//event/@handler"), ElementsAre("changeState"));
}

TEST_F(ContainersTest, TheLabelSaysHowTheStatesArePlayed) {
  ExportItems(Gallery(R"("@SwipeEnabled": "true", "@SwipeStop": "true", "@TapEnabled": "true",
    "@AutoStart": "true", "@AutoStartDelay": "0.5", "@ReverseImageOrder": "true",
    "@IntervalDuration": "1.23456", "@LoopCount": "3")"));
  // The interval is rounded to three decimals, 1.23456 to 1.235. The same action serves the tap
  // and the automatic start, where it follows a sleep of 0.5.
  const std::string play =
      "<action selector='playslideshow' delay='1.235' loopCount='3' reverseDirection='true' "
      "stopAtEnd='false' toggle='true'/>";
  EXPECT_EQ(Markup("//bindings/*"),
            "<onevent name='click'>" + play +
                "</onevent><onevent name='doubleclick'><action selector='reset'/></onevent>"
                "<onevent name='enterview'><actiongroup type='sequence'>"
                "<action selector='sleep' time='0.5'/>" +
                play + "</actiongroup></onevent>");
  EXPECT_EQ(Markup("//event"),
            "<event type='horizontalSwipe' handler='changeState' reverseDirection='true'/>");
  // In reverse order the show begins with the last state, which is the second of the two.
  EXPECT_EQ(Value("//states/@default"), Value("//state[2]/@id"));
  EXPECT_EQ(Value("//data[states]/allowCircularSwiping"), "false");
}

TEST_F(ContainersTest, AnEmptyStateHasNoPictureAndRaisesAWarning) {
  ExportItems(Gallery(R"("@SwipeEnabled": "true")", ""));
  // The empty state keeps its container, so the gallery still has two states to move between; only
  // its picture is left out.
  EXPECT_EQ(Value("count(" + kStates + ")"), "2");
  EXPECT_EQ(Value("count(" + kImages + ")"), "1");
  EXPECT_THAT(brod::GetExportWarnings(), ElementsAre(brod::kEmptyStateWarning));
}

TEST_F(ContainersTest, AButtonHasBothPicturesAndFollowsTheStateThatItGoesTo) {
  // States are counted from 0, so state 1 is the second one, "High".
  ExportItems(Gallery("") + "," + Button(R"({"do": "goToState", "target": "g", "state": 1},
                                            {"do": "nextState", "target": "g", "loop": false})"));
  EXPECT_EQ(PictureAt("//overlayAsset[@tag='normal']").Count(kGreen), 40 * 20);
  EXPECT_EQ(PictureAt("//overlayAsset[@tag='down']").Count(kBlack), 40 * 20);

  const std::string target = "target='" + Value("//overlay[data/states]/@id") + "'";
  const std::string state = Value("//state[2]/@id");
  // The match shows the button as selected while the gallery is in the state that the button goes
  // to. The click runs both actions in the order in which the button lists them, and "loop": false
  // turns into stopAtEnd='true'.
  EXPECT_EQ(Markup("//overlay[@type='button']//bindings/*"),
            "<match " + target + " attr='state' value='" + state +
                "' set='selected' to='true' else='false'/>"
                "<onevent name='click'><actiongroup type='sequence'>"
                "<action selector='changestate' " +
                target + " state='" + state +
                "'/>"
                "<action selector='nextstate' " +
                target + " reverseDirection='false' stopAtEnd='true'/></actiongroup></onevent>");
}

// The package's XML documents cannot hold these characters, so IDs are made unique without them.
TEST_F(ContainersTest, NamesThatDifferInWhatXmlCannotHoldMakeOverlaysOfTheirOwn) {
  std::string items;
  int count = 0;
  // The escapes are for the JSON parser, which turns them into the characters themselves. Without
  // those characters all four names would be a plain "A".
  for (const std::string_view name : {"A\\u0001", "A\\u0002", "A\\uFFFE", "A\\uFFFF"}) {
    const std::string id = std::to_string(++count);
    items +=
        R"({"type": "multiState", "id": "g)" + id + R"(", "name": ")" + std::string(name) +
        R"(", "bounds": [40, 60, 200, 120], "states": [{"name": "B", "items": [{"type": "frame", "fill": "#ff0000"}]},
                             {"name": "C", "items": [{"type": "frame", "fill": "#0000ff"}]}]},)" +
        Button(R"({"do": "nextState", "target": "g)" + id + "\"}") + ",";
  }
  // Drops the comma after the last button, which would leave an empty element in the array.
  items.pop_back();
  ExportItems(items);
  const std::vector<std::string> ids = Values("//overlay/@id");
  // A set drops duplicates, so equal sizes mean that no two overlays share an ID.
  EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(Value("count(//overlay[data/states])"), "4");
  // Each button comes right after its own gallery, so the targets must list the galleries in
  // document order. An ID shared by two galleries would send a button to the wrong one.
  EXPECT_THAT(Values("//action/@target"), ElementsAreArray(Values("//overlay[data/states]/@id")));
  for (const std::string& file : Values("//overlayAsset"))
    EXPECT_FALSE(ItemOf(files_, file).empty());
}

// The document holds items more deeply than the package holds overlays.
TEST_F(ContainersTest, ContainersNestedTooDeeplyFailTheExportNamingTheInnermost) {
  // 32 levels are the most that pass. The failing depth has to come last, because the error text
  // is read after the loop.
  for (const auto& [depth, code] :
       {std::pair{32, kSuccess}, std::pair{33, brod::kInvalidArgumentErr}}) {
    std::string items = R"({"type": "frame", "fill": "#ff0000"})";
    // Wraps from the inside out, so Deep1 is the innermost item and the highest number the
    // outermost.
    for (int level = 1; level <= depth; ++level) {
      const std::string name = "Deep" + std::to_string(level);
      items = R"({"type": "multiState", "name": ")" + name +
              R"(", "bounds": [40, 60, 200, 120], "labels": {"@AutoStart": "true"}, "states": [
                {"name": "A", "items": [)" +
              items + R"(]},
                {"name": "B", "items": [{"type": "frame", "fill": "#0000ff"}]}]})";
    }
    ASSERT_EQ(TryItems(items), code) << depth;
  }
  EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(brod::kInvalidArgumentErr)),
              testing::StartsWith("Deep1_"));
}

TEST_F(ContainersTest, ALegacySlideshowHoldsTheSlidesAndTheButtons) {
  Configure("generateLegacySlideshow: true\n");
  ExportItems(Gallery(R"("@LoopCount": "3")") + "," +
              Button(R"({"do": "nextState", "target": "g", "loop": false})") + "," +
              Button(R"({"do": "goToState", "target": "g", "state": 1})", 400));
  // The gallery and both buttons merge into one slideshow overlay; none of them remains beside it.
  EXPECT_THAT(Values("//overlay/@type"), ElementsAre("slideshow"));
  EXPECT_EQ(Value("//loopCount"), "3");
  EXPECT_EQ(PictureAt("//overlayAsset[1]").Count(kRed), 200 * 120);
  // The buttons are listed in reverse: the first here is the later one, at x = 400, which goes to
  // state 1, the blue slide.
  EXPECT_EQ(PictureAt("//overlayAsset[@id=//button[1]/@targetID]").Count(kBlue), 200 * 120);
  EXPECT_EQ(PictureAt("//overlayAsset[@id=//button[2]/@selectedID]").Count(kBlack), 40 * 20);
  EXPECT_EQ(Value("//button[2]/@targetID"), "nextSlide");
  // The second one listed is the button that must not loop, and so the one that stops.
  EXPECT_THAT(Values("//button/@stopEnabled"), ElementsAre("false", "true"));
  // Measured from the gallery at 40 60, the buttons at x = 400 and 300 lie at 360 and 260, both at
  // y = 0.
  EXPECT_THAT(Boxes("//button//rectangle"), ElementsAre("360 0 40 20", "260 0 40 20"));
}

TEST_F(ContainersTest, ALegacyToggleKeepsItsOtherStateUnlessThatIsHidden) {
  Configure("generateLegacySlideshow: true\n");
  const std::string button = Button(R"({"do": "goToState", "target": "g", "state": 1})");
  // Slides are 200 wide and button pictures 40, so the width alone tells them apart.
  const std::string slides = "count(//overlayAsset[@width=200])";
  ExportItems(Gallery("") + "," + button);
  EXPECT_EQ(Value(slides), "2");
  ExportItems(Gallery(R"("@HideBeforePlaying": "true")") + "," + button);
  EXPECT_EQ(Value(slides), "1");
}

std::string UntypedScroller(const std::string& bounds) {
  // Has no "@Type" label, unlike Scroller, and the frame has an even width, so tiles are exactly
  // as wide as the frame.
  return R"({"type": "frame", "name": "Log", "bounds": [300, 200, 300, 200],
    "labels": {"@WebViewOverlayContainer": "true"}, "items": [)" +
         RedContent(bounds) + "]}";
}

TEST_F(ContainersTest, ContentWithoutATypeScrollsInAPlainContainer) {
  ExportItems(UntypedScroller("[300, 200, 300, 350]"));
  EXPECT_THAT(Value("//overlay/@id"), testing::EndsWith("_Container"));
  EXPECT_THAT(Values("//event/@type"), ElementsAre("verticalSwipe"));
  // The content is 350 high in a frame of 200, which makes one full tile and one of 150.
  EXPECT_THAT(Boxes(kImages), ElementsAre("0 0 300 200", "0 200 300 150"));
}

TEST_F(ContainersTest, OrForOldViewersInAWebPage) {
  Configure("generateWebviewScrollableContent: true\n");
  ExportItems(UntypedScroller("[300, 200, 300, 350]"));
  EXPECT_THAT(Boxes("//overlay[@type='webview']"), ElementsAre("300 200 300 200"));
  const std::string id = Value("//overlay/@id");
  // The page shows the whole content as one picture of 300 x 350 instead of tiles, and leaves the
  // scrolling to the web view.
  EXPECT_THAT(FileAt("//webViewUrl"),
              HasSubstr("\n<img src=\"" + id + "_P.png\" width=\"300\" height=\"350\" />\n"));
  const std::string page = Value("//webViewUrl");
  // The picture lies beside the page under the same name, so swapping the extension finds it.
  const std::string image = page.substr(0, page.rfind('.')) + ".png";
  EXPECT_EQ(DecodeImage(ItemOf(files_, image)).Count(kRed), 300 * 350);
  EXPECT_THAT(brod::GetExportWarnings(), IsEmpty());

  // The content now starts 10 below the frame's top edge. The export still succeeds and warns
  // about the position.
  ExportItems(UntypedScroller("[300, 210, 300, 350]"));
  EXPECT_THAT(brod::GetExportWarnings(), ElementsAre(brod::kInvalidScrollContentPositionWarning));
}

// The landscape document writes files of its own, so that what the portrait one showed stays and
// the two can be compared; a landscape file that holds the same gives way to the portrait one.
TEST_F(ContainersTest, EachOrientationOfAWebPageHasFilesOfItsOwn) {
  Configure("generateWebviewScrollableContent: true\n");
  // The text goes to ExportPair without passing through OpenPages, so the label keys have to be
  // expanded here.
  const auto document = [](const char* size, const char* words, const char* contentBounds) {
    return WithLabelKeys(R"({"version": 1, "spreads": [{"pages": [{"size": )" + std::string(size) +
                         R"(, "items": [)" + UntypedScroller(contentBounds) +
                         R"(, {"type": "frame", "name": "Note", "bounds": [0, 0, 200, 100],
                         "items": [{"type": "html", "code": ")" +
                         words + R"("}]}]}]}]})");
  };
  const std::string portrait = document("[768, 1024]", "ebb", "[300, 200, 300, 350]");
  const auto landscapeFiles = [&] {
    std::vector<std::string> landscape;
    for (const std::string& path : PathsOf(files_)) {
      // The suffix before the extension marks the orientation: "_P" for portrait and "_L" for
      // landscape.
      if (path.find("_L.") != std::string::npos) landscape.push_back(path);
    }
    return landscape;
  };

  // Only the page size differs here. The web content is the same, so both orientations can use the
  // portrait files.
  Take(ExportPair(portrait, document("[1024, 768]", "ebb", "[300, 200, 300, 350]")));
  EXPECT_THAT(brod::GetExportWarnings(), IsEmpty());
  EXPECT_THAT(landscapeFiles(), IsEmpty());
  EXPECT_THAT(Values("//webViewUrl"), testing::Each(testing::EndsWith("_P.html")));

  // Now both web views differ: the note has other words, and the log's content is 400 high instead
  // of 350.
  Take(ExportPair(portrait, document("[1024, 768]", "flow", "[300, 200, 300, 400]")));
  EXPECT_THAT(brod::GetExportWarnings(), ElementsAre(brod::kOverlayDefinitionsDifferWarning));
  EXPECT_THAT(Values("//webViewUrl"), testing::Each(testing::EndsWith("_L.html")));
  EXPECT_THAT(FileAt("//overlay[starts-with(@id, 'Note')]//webViewUrl"), HasSubstr("flow"));
  // Cuts the page's name at its last underscore and adds another suffix, which reaches the
  // portrait picture from the landscape page's name.
  const auto picture = [&](const char* suffix) {
    const std::string page = Value("//overlay[starts-with(@id, 'Log')]//webViewUrl");
    return DecodeImage(ItemOf(files_, page.substr(0, page.rfind('_')) + suffix));
  };
  EXPECT_EQ(picture("_P.png").Count(kRed), 300 * 350);
  EXPECT_EQ(picture("_L.png").Count(kRed), 300 * 400);
}

}  // namespace
}  // namespace test
