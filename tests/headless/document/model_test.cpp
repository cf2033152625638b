/*
 * Opens small documents written as JSON and asks the host's services about their pages, items,
 * bounds and links. The services return references, which the tests compare with those that Item
 * finds by ID. Sizes and transforms are picked so that the expected rectangles can be worked out
 * by hand. Bounds in the JSON are left, top, width and height, while a TWRect holds left, top,
 * right and bottom.
 */
#include <gmock/gmock.h>

#include "headless/document/document.h"
#include "host/hierarchy.h"
#include "host/labels.h"
#include "host/links.h"
#include "host/page_geometry.h"
#include "support/documents.h"
#include "support/host_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ModelTest : public HostTest {
 protected:
  // A test with two open documents has to give the second another name, as both lie in the same
  // folder.
  IDocument& Open(std::string_view json, WideView name = u"tides.lecd") {
    return OpenDocument(Path(name), json);
  }

  const IHierarchy& hierarchy = host::Hierarchy();
  const IPageGeometry& geometry = host::Geometry();
};

TEST_F(ModelTest, NeighbouringSpreadsFormLayouts) {
  const IDocument& document = Open(R"({"version": 1, "spreads": [
      {"layout": "V", "pages": [{"size": [10, 20]}, {"size": [30, 40], "name": "Inside"}]},
      {"layout": "V", "pages": [{"size": [10, 20], "layoutPolicy": 0}]},
      {"pages": [{"size": [10, 20]}]},
      {"layout": "V", "pages": [{"size": [10, 20]}]}]})");

  const auto is = [](WideView name, auto... numbers) {
    return testing::FieldsAre(name, numbers...);
  };
  // The numbers are first spread, spread count, first page and page count. Spreads 0 and 1 share
  // the name V and form one layout of three pages; spread 3 is also called V, but an unnamed
  // spread lies between, so it starts a layout of its own.
  EXPECT_THAT(document.GetLayouts(),
              ElementsAre(is(u"V", 0, 2, 0, 3), is(u"", 2, 1, 3, 1), is(u"V", 3, 1, 4, 1)));

  const UIDList& pages = document.GetPages();
  EXPECT_EQ(document.GetPageIndex(pages[3]), 3);
  EXPECT_EQ(document.GetSpreadIndex(hierarchy.GetSpread(pages[3])), 2);
  // A spread is no page, so it has no page index.
  EXPECT_EQ(document.GetPageIndex(document.GetSpreads()[0]), std::nullopt);
  EXPECT_EQ(document.GetPageName(pages[1]), u"Inside");
  // A page without a name goes by its position from one: index 2 gives "3".
  EXPECT_EQ(document.GetPageName(pages[2]), u"3");
  EXPECT_EQ(document.GetLayoutPolicy(pages[0]), PageLayoutPolicy::kScale);
  EXPECT_EQ(document.GetLayoutPolicy(pages[2]), PageLayoutPolicy::kOff);
  // Pages of a spread lie side by side. The first is 10 wide, so the second reaches from 10 to 40,
  // and the spread is as high as its highest page.
  EXPECT_EQ(geometry.GetBoundsInSpread(pages[1], BoundsKind::kPath), (TWRect{10, 0, 40, 40}));
  EXPECT_EQ(geometry.GetBounds(document.GetSpreads()[0], BoundsKind::kPath),
            (TWRect{0, 0, 40, 40}));
}

TEST_F(ModelTest, APageHasTheSameUidInBothDocumentsOfAPair) {
  const IDocument& busy = Open(R"({"version": 1, "spreads": [
      {"pages": [{"size": [1, 1], "items": [{"type": "frame"}]}]}, {"pages": [{"size": [1, 1]}]}]})");
  const IDocument& bare = Open(
      R"({"version": 1, "spreads": [{"pages": [{"size": [1, 1]}, {"size": [1, 1]}]}]})", u"h.lecd");
  // The first document has an item on its first page and a second spread, and neither may shift
  // the number of its second page.
  EXPECT_EQ(busy.GetPages()[1].uid, bare.GetPages()[1].uid);
  // The number is the same, but the reference names another document.
  EXPECT_EQ(busy.GetPageIndex(bare.GetPages()[1]), std::nullopt);
}

TEST_F(ModelTest, TheHierarchyLeadsThroughShownStatesAndPastAnchoredItems) {
  const IDocument& document = Open(OnePage(R"(
      {"type": "multiState", "id": "gallery", "active": 1, "states": [
        {"items": [{"type": "frame", "id": "low"}]}, {"items": [{"type": "frame", "id": "high"}]}]},
      {"type": "text", "id": "story", "runs": [{"item": {"type": "frame", "id": "inline"}}]})"));
  const auto item = [&](WideView id) { return Item(document, id); };
  const UIDRef page = document.GetPages()[0];

  // The gallery shows its second state, so "high" is listed and "low" isn't. The state itself is
  // passed over and the anchored frame is left out.
  EXPECT_THAT(hierarchy.GetDescendants(document.GetSpreads()[0]),
              ElementsAre(item(u"gallery"), item(u"high"), item(u"story")));
  // The shown state is the gallery's one child, and "high" names it as its parent.
  EXPECT_THAT(hierarchy.GetChildren(item(u"gallery")),
              ElementsAre(hierarchy.GetParent(item(u"high"))));
  EXPECT_THAT(hierarchy.GetAnchoredItems(item(u"story")), ElementsAre(item(u"inline")));
  EXPECT_EQ(hierarchy.GetParent(item(u"inline")), item(u"story"));
  // An item in a hidden state still knows its page.
  EXPECT_EQ(hierarchy.GetOwnerPage(item(u"low")), page);

  const UIDRef nothing{page.database, UID{999}};
  EXPECT_EQ(hierarchy.GetKind(nothing), ItemKind::kNone);
  EXPECT_FALSE(hierarchy.GetSpread(nothing));
  EXPECT_THAT(hierarchy.GetDescendants({}), IsEmpty());
}

TEST_F(ModelTest, MasterItemsAppearOnEachPageBehindItsOwnAndByLayer) {
  // Masters A and B name each other as their own master, so following the chain has to stop by
  // itself. A page that uses A also gets the items of B.
  const IDocument& document = Open(R"({"version": 1,
      "layers": [{"name": "Back"}, {"name": "Front"}],
      "masters": [
        {"id": "A", "pages": [{"size": [9, 9], "master": "B", "items": [
          {"type": "button", "id": "play", "layer": "Front", "normal": [],
           "actions": [{"do": "show", "target": "logo"}]}]}]},
        {"id": "B", "pages": [{"size": [9, 9], "master": "A", "items": [
          {"type": "image", "id": "logo", "file": "logo.png"}]}]}],
      "spreads": [{"pages": [
        {"size": [9, 9], "master": "A", "items": [{"type": "frame", "id": "own"}]},
        {"size": [9, 9], "master": "A"}]}]})");
  const UIDList& pages = document.GetPages();
  const UIDRef logo = Item(document, u"logo", 1);

  // The logo and "own" lie on the back layer, with the master's item behind the page's. The button
  // belongs to A, but its layer puts it in front.
  EXPECT_THAT(
      hierarchy.GetChildren(pages[0]),
      ElementsAre(Item(document, u"logo", 0), Item(document, u"own"), Item(document, u"play", 0)));
  EXPECT_NE(logo, Item(document, u"logo", 0));
  EXPECT_EQ(hierarchy.GetOwnerPage(logo), pages[1]);
  EXPECT_EQ(hierarchy.GetMasterItem(logo), Item(document, u"logo"));
  // The logo has no bounds and takes its page's. The second page starts at 9, which gives 9 to 18.
  EXPECT_EQ(geometry.GetBoundsInSpread(logo, BoundsKind::kPath), (TWRect{9, 0, 18, 9}));
  EXPECT_EQ(document.GetPageName(document.GetParentPage(pages[1])->page), u"A");

  const headless::Node& button = *headless::FindNode(Item(document, u"play", 1));
  const headless::Action& action = button.As<headless::Button>()->actions[0];
  // The target is sought on the button's own page, so the button on page 1 leads to the logo on
  // page 1.
  EXPECT_EQ(headless::RefOf(button.document->FindTarget(button, action)), logo);

  // A label set on one page's appearance lands on the master's item. In the same way the link
  // below is listed once, not once for each page.
  ASSERT_EQ(host::Labels().SetLabel(logo, u"key", u"value"), kSuccess);
  EXPECT_EQ(host::Labels().GetLabel(Item(document, u"logo"), u"key"), u"value");
  EXPECT_THAT(host::Links().GetLinks(document), ElementsAre(LinkRef{Item(document, u"logo")}));
}

TEST_F(ModelTest, BoundsAreInheritedTransformedAndWidenedByStrokes) {
  const IDocument& document = Open(OnePage(R"(
      {"type": "group", "id": "group", "transform": [2, 0, 0, 2, 100, 0], "items": [
        {"type": "frame", "id": "a", "bounds": [10, 10, 20, 20], "stroke": {"weight": 4}, "items": [
          {"type": "frame", "id": "inherits"}, {"type": "frame", "bounds": [0, 0, 500, 500]}]},
        {"type": "frame", "id": "b", "bounds": [0, 0, 40, 10], "transform": [0, 1, -1, 0, 60, 0],
         "stroke": {"weight": 3, "align": "outside"}}]})"));
  const auto bounds = [&](WideView id, BoundsKind kind) {
    return geometry.GetBoundsInSpread(Item(document, id), kind);
  };

  // The group doubles and moves by 100: the frame from 10 to 30 lies at 120 to 160, and at 20 to
  // 60 downwards. A child without bounds takes its parent's.
  EXPECT_EQ(bounds(u"inherits", BoundsKind::kPath), (TWRect{120, 20, 160, 60}));
  // Half of the stroke of 4 lies outside the path, and the group doubles those 2 to 4 on each
  // side.
  EXPECT_EQ(bounds(u"a", BoundsKind::kPainted), (TWRect{116, 16, 164, 64}));
  // The quarter turn maps (x, y) to (60 - y, x), so 40 by 10 becomes 50 to 60 across and 0 to 40
  // down, before the group's own transform.
  EXPECT_EQ(bounds(u"b", BoundsKind::kPath), (TWRect{200, 0, 220, 80}));
  // The large frame inside "a" doesn't widen the group, as a frame shows nothing beyond its own
  // bounds.
  EXPECT_EQ(bounds(u"group", BoundsKind::kPath), (TWRect{120, 0, 220, 80}));
  // The stroke of "b" lies wholly outside, so its 3 become 6: left and top come from 116 and -6,
  // right and bottom from 226 and 86.
  EXPECT_EQ(bounds(u"group", BoundsKind::kPainted), (TWRect{116, -6, 226, 86}));
}

TEST_F(ModelTest, AGroupReachesAroundItsRules) {
  const IDocument& document = Open(OnePage(R"({"type": "group", "id": "rules", "items": [
      {"type": "frame", "bounds": [10, 10, 100, 0]}, {"type": "group", "items": []},
      {"type": "frame", "bounds": [20, 30, 0, 20]}]})"));
  // Rules without height or width still count: 10 to 110 across from the first, and down to 50
  // from the second. The empty group has no bounds and must not add a point of its own.
  EXPECT_EQ(geometry.GetBounds(Item(document, u"rules"), BoundsKind::kPath),
            (TWRect{10, 10, 110, 50}));
}

TEST_F(ModelTest, AnAnchoredItemAndItsChildrenAreWhereTheTextPutsThem) {
  const IDocument& document = Open(OnePage(R"(
      {"type": "text", "bounds": [100, 200, 300, 300], "runs": [{"text": "See "},
        {"item": {"type": "frame", "bounds": [0, 0, 40, 30], "items": [
          {"type": "frame", "id": "inner"}]}}]})"));
  const TWRect bounds = geometry.GetBoundsInSpread(Item(document, u"inner"), BoundsKind::kPath);
  // The word before it pushes the frame to the right by an amount that depends on the font, so
  // only a lower limit is given. The inner frame has its parent's width of 40.
  EXPECT_GT(bounds.left, 110);
  EXPECT_NEAR(bounds.top, 200, 1);
  EXPECT_NEAR(bounds.Width(), 40, kTolerance);
}

TEST_F(ModelTest, AnEllipseTouchesTheMiddleOfEachSide) {
  // Records the start and the end of each curve. An ellipse has no straight parts, so a line fails
  // the test.
  struct Ends final : IOutlineInfo {
    void MoveTo(const TWPoint& point) override { points.push_back(point); }
    void LineTo(const TWPoint&) override { ADD_FAILURE(); }
    void CurveTo(const TWPoint&, const TWPoint&, const TWPoint& end) override { MoveTo(end); }
    void ClosePath() override {}
    std::vector<TWPoint> points;
  } ends;
  const IDocument& document = Open(
      OnePage(R"({"type": "frame", "id": "o", "shape": "ellipse", "bounds": [10, 20, 40, 20]})"));
  geometry.TraceOutline(Item(document, u"o"), ends);
  // The centre is (30, 30) with radii 20 and 10. The path runs from the right by way of bottom,
  // left and top back to its start, which makes five points for four curves.
  EXPECT_EQ(ends.points, (std::vector<TWPoint>{{50, 30}, {30, 40}, {10, 30}, {30, 20}, {50, 30}}));
}

TEST_F(ModelTest, LinksLeadFromTheDocumentsFolder) {
  // The colon in the name must not make the path look like a URI.
  Write(u"pictures/Tide: high.png", "picture");
  const IDocument& document = Open(OnePage(R"(
      {"type": "image", "id": "there", "file": "../pictures/Tide: high.png"},
      {"type": "movie", "id": "stored", "file": "vault://films/1", "poster": "gone.png"},
      {"type": "sound", "id": "streamed", "url": "https://example.org/a.mp3"})"),
                                   u"issue/a.lecd");
  const ILinks& links = host::Links();
  const LinkRef there{Item(document, u"there")};
  const LinkRef stored{Item(document, u"stored")};
  const LinkRef poster{stored.item, LinkRole::kPoster};

  // The movie's film and poster are two links of one item. The streamed sound has an address and
  // no file, so it isn't listed and its state is kNone.
  EXPECT_THAT(links.GetLinks(document), ElementsAre(there, stored, poster));
  EXPECT_EQ(links.GetState(there), LinkState::kAvailable);
  EXPECT_EQ(links.GetLocation(there)->text, Path(u"pictures/Tide: high.png").Path());
  EXPECT_EQ(ReadRest(*links.OpenRead(there), 100), "picture");
  // A URI that leads to no file is neither available nor missing.
  EXPECT_EQ(links.GetState(stored), LinkState::kElsewhere);
  EXPECT_THAT(*links.GetLocation(stored),
              testing::FieldsAre(MediaLocation::Kind::kUri, u"vault://films/1"));
  EXPECT_EQ(links.GetState(poster), LinkState::kMissing);
  // The path of a missing file is still worked out, from the document's folder.
  EXPECT_EQ(links.GetFile(poster), Path(u"issue/gone.png"));
  EXPECT_EQ(links.OpenRead(poster), nullptr);
  EXPECT_EQ(links.GetState({Item(document, u"streamed")}), LinkState::kNone);
}

}  // namespace
}  // namespace test
