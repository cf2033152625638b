/*
 * Listens to the events sent while a spread is drawn, and checks which items are offered, in what
 * order and between which brackets. The fixture opens the same nested document for each test; a
 * listener that lives for one drawing turns the events into strings, so that a test compares a
 * plain list. Other tests bring suppression, changes to the model, an abort or an interrupter into
 * a drawing and look at the events or pixels that follow.
 */
#include <gmock/gmock.h>

#include "headless/document/model.h"
#include "rendering/page_item_suppressor.h"
#include "rendering_test.h"

namespace test {
namespace {

using testing::ElementsAre;

// Three items should stay unheard in a plain page render: "beside" starts at x = 100, just past
// the page's right edge, "note" is on the hidden layer, and "second" is in a state that is not
// active.
constexpr char kNestedItems[] = R"({"version": 1,
  "masters": [{"id": "A", "pages": [{"size": [100, 100], "items": [{"type": "frame", "id": "footer"}]}]}],
  "layers": [{"name": "art"}, {"name": "notes", "visible": false}],
  "spreads": [{"pages": [{"size": [100, 100], "master": "A", "items": [
    {"type": "frame", "id": "box", "bounds": [0, 0, 50, 50], "fill": "#ff0000", "items": [
      {"type": "frame", "id": "inner", "bounds": [0, 0, 10, 10], "fill": "#0000ff"}]},
    {"type": "text", "id": "text", "bounds": [0, 60, 50, 40], "runs": [
      {"item": {"type": "frame", "id": "anchored", "bounds": [0, 0, 5, 5]}}]},
    {"type": "multiState", "id": "gallery", "bounds": [50, 50, 50, 50], "states": [
      {"items": [{"type": "frame", "id": "first"}]},
      {"items": [{"type": "frame", "id": "second", "fill": "#00ff00"}]}]},
    {"type": "frame", "id": "beside", "bounds": [100, 0, 10, 10]},
    {"type": "frame", "id": "note", "layer": "notes", "bounds": [90, 0, 10, 10]}]}]}]})";

class DrawEventsTest : public RenderingTest {
 protected:
  DrawEventsTest() { Open(kNestedItems); }

  /// The items that `draw` offers, and the brackets around them.
  std::vector<std::string> Heard(const std::function<void()>& draw) {
    // Declared before the listener, which writes to it by reference and so must be destroyed
    // first.
    std::vector<std::string> heard;
    const DrawListener listener(
        {DrawEventID::kBeginSpread, DrawEventID::kItem, DrawEventID::kEndSpread},
        [&](DrawEventID event, const DrawEventData& data) {
          // The bracket events carry the spread as their object, so an id is looked up for item
          // events alone.
          if (event == DrawEventID::kItem) {
            heard.push_back(ToUtf8(headless::FindNode(data.object)->properties->id));
          } else {
            EXPECT_EQ(data.object, document_->GetSpreads()[0]);
            heard.emplace_back(event == DrawEventID::kBeginSpread ? "(" : ")");
          }
          return false;
        });
    draw();
    return heard;
  }
  std::vector<std::string> HeardOnPage() {
    return Heard([&] { RenderPage(); });
  }
};

TEST_F(DrawEventsTest, OffersEveryShowingItemThatMeetsTheFilter) {
  // The master's item comes first, then the page's own in document order, with a parent before
  // what it holds.
  EXPECT_THAT(HeardOnPage(), ElementsAre("(", "footer", "box", "inner", "text", "anchored",
                                         "gallery", "first", ")"));
  rasterizer_.SetFilterToSpread(false);
  EXPECT_THAT(HeardOnPage(), testing::Contains("beside"));
}

TEST_F(DrawEventsTest, AnItemRenderOffersOnlyThatItemAndItsDescendants) {
  // No brackets are expected here, because an item drawn by itself begins and ends no spread.
  EXPECT_THAT(Heard([&] { RenderItem(u"box", {50, 50}); }), ElementsAre("box", "inner"));
}

TEST_F(DrawEventsTest, ASuppressedItemIsStillHeardButHidesWhatItHolds) {
  {
    const auto suppressed = brod::SuppressPageItems({Find(u"box"), Find(u"anchored")});
    EXPECT_THAT(HeardOnPage(),
                ElementsAre("(", "footer", "box", "text", "anchored", "gallery", "first", ")"));
    // The white count covers the whole page: the red of "box" and the blue of "inner" are both
    // gone, and the other showing items have no fill.
    EXPECT_EQ(RenderPage().Count(kWhite), 100 * 100);
    EXPECT_FALSE(host::DrawEvents().Dispatch(DrawEventID::kItem, {Find(u"box"), DrawFlags{}}));
  }
  // The list ended with the block above, so the blue of "inner" shows again on top of "box".
  const DrawEventHandlerScope withoutList(brod::kPageItemSuppressorClass);
  EXPECT_EQ(RenderPage().At(0, 0), kBlue);
}

TEST_F(DrawEventsTest, AHandlerMayChangeAStateAndALayerInMidDraw) {
  const DrawListener changer({DrawEventID::kItem}, [&](DrawEventID, const DrawEventData& data) {
    // The gallery's event comes before its states are walked, and "note" comes later in the page,
    // so both changes can still take effect in this drawing.
    if (data.object == Find(u"gallery")) {
      headless::FindNode(data.object)->activeState = 1;
      EXPECT_EQ(document_->ShowLayer(1, true), kSuccess);
    }
    return false;
  });
  EXPECT_THAT(HeardOnPage(), testing::IsSupersetOf({"second", "note"}));
  EXPECT_FALSE(document_->IsModified());
}

TEST_F(DrawEventsTest, AnAbortEndsTheSpreadWithoutAnError) {
  bool abort = false;
  const DrawListener aborter({DrawEventID::kItem, DrawEventID::kAbortCheck},
                             [&](DrawEventID event, const DrawEventData& data) {
                               if (event == DrawEventID::kAbortCheck) return abort;
                               // The flag is set anew at each item, so the abort check has to come
                               // before the next item's event, which would clear it.
                               return abort = data.object == Find(u"inner");
                             });
  EXPECT_THAT(HeardOnPage(), ElementsAre("(", "footer", "box", "inner", ")"));
}

TEST_F(DrawEventsTest, TheDrawManagerDrawsPaperAndHeedsTheInterrupter) {
  const auto port = host::Graphics().NewImagePort(100, 120, true);
  ViewPort viewPort{.port = *port, .interrupter = [] { return true; }};
  EXPECT_EQ(host::DrawManager().Draw(viewPort, Page(), kDrawForOutput), DrawOutcome::kInterrupted);
  // The port is 20 rows taller than the page; the paper is marked before the interrupter stops the
  // drawing, and the rows below it stay untouched.
  EXPECT_EQ(port->GetMarkedBounds(), (PixelRect{0, 0, 100, 100}));
  EXPECT_EQ(DecodeImage(Encode({port->GetImage()})).Count(kWhite), 100 * 100);
}

}  // namespace
}  // namespace test
