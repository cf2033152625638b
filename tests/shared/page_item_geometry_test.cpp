/*
 * Measures pages and items of one small document whose numbers are chosen so that each step of the
 * arithmetic shows. The fixture opens the document once for each test, and the tests look items up
 * by their ID. Bounds are checked in page pixels and in spread coordinates, and the layout names
 * are used to gather spreads.
 */
#include "shared/page_item_geometry.h"

#include <gmock/gmock.h>

#include "shared/error_codes.h"
#include "support/documents.h"
#include "support/host_test.h"

namespace brod {
namespace {

using test::Item;
using testing::ElementsAre;
using testing::IsEmpty;

class PageItemGeometryTest : public test::HostTest {
 protected:
  // The name V stands on the first and third spread with an unnamed one between them, so it forms
  // two runs. The page without a width has no usable proportions.
  const IDocument& document = test::OpenDocument(Path(u"a.lecd"), R"({"version": 1, "spreads": [
      {"layout": "V", "pages": [{"size": [300, 200]}]},
      {"pages": [{"size": [0, 200], "items": [{"type": "frame", "id": "lost"}]}]},
      {"layout": "V", "pages": [{"size": [612, 800]}, {"size": [768, 1024], "items": [
        {"type": "frame", "id": "plain", "bounds": [90, 50, 100, 100],
         "transform": [1, 0, 0, 1, 10, 0]},
        {"type": "frame", "id": "stroked", "bounds": [100, 50, 100, 100],
         "stroke": {"weight": 4}}]}]}]})");
};

TEST_F(PageItemGeometryTest, TheOtherSideIsRoundedAndNeedsAnExtent) {
  const UIDList& pages = document.GetPages();
  // 1024 * 200 / 300 is 682.67, rounded to 683.
  EXPECT_EQ(HeightForWidth(pages[0], 1024), 683);
  EXPECT_EQ(WidthForHeight(pages[0], 768), 1152);
  EXPECT_EQ(HeightForWidth(pages[1], 1024), std::nullopt);
  EXPECT_EQ(WidthForHeight({}, 768), std::nullopt);
}

TEST_F(PageItemGeometryTest, PixelBoundsStartAtTheItemsOwnPage) {
  // The transform moves the left edge from 90 to 100 on the item's page. That page is 768 wide, so
  // 1536 pixels double each coordinate: 100, 50, 200, 150 become 200, 100, 400, 300. The page to
  // its left adds nothing.
  EXPECT_EQ(GetItemPixelBounds(Item(document, u"plain"), 1536), (TWRect{200, 100, 400, 300}));
  EXPECT_EQ(GetItemPixelBounds(Item(document, u"lost"), 1536), TWRect{});
  EXPECT_EQ(GetItemPixelBounds(document.GetSpreads()[0], 1536), TWRect{});
}

TEST_F(PageItemGeometryTest, ARenderingShowsTheWholeStroke) {
  const UIDRef stroked = Item(document, u"stroked");
  // The spread is 612 + 768 = 1380 wide and as high as its taller page.
  EXPECT_EQ(GetItemBounds(stroked, BoundsOf::kSpread), (TWRect{0, 0, 1380, 1024}));
  EXPECT_EQ(GetItemBounds(stroked, BoundsOf::kItem), (TWRect{712, 50, 812, 150}));
  EXPECT_FALSE(PrefersPathBounds(stroked));
  // Half of the stroke's weight of 4 lies outside the path, so each side moves out by 2 from 712,
  // 50, 812, 150.
  EXPECT_EQ(GetPageItemSpreadBounds(stroked), (TWRect{710, 48, 814, 152}));
  EXPECT_TRUE(PrefersPathBounds(Item(document, u"plain")));
  EXPECT_EQ(GetPageItemSpreadBounds(Item(document, u"plain")), (TWRect{712, 50, 812, 150}));
}

TEST_F(PageItemGeometryTest, ALayoutsSpreadsComeFromEveryRunOfItsName) {
  const UIDList& spreads = document.GetSpreads();
  EXPECT_THAT(CollectLayoutSpreads(document, u"V"), ElementsAre(spreads[0], spreads[2]));
  // Layout names are compared with their case, and the empty name in the next check stands for the
  // whole document.
  EXPECT_THAT(CollectLayoutSpreads(document, u"v"), IsEmpty());
  EXPECT_EQ(CollectLayoutSpreads(document, u""), spreads);
  EXPECT_EQ(CountNamedListEntries(document), 2);
}

TEST_F(PageItemGeometryTest, ASpreadOfTwoPagesIsRefused) {
  EXPECT_EQ(CheckSinglePageSpreads(document), kMultiPageSpreadErr);
  EXPECT_EQ(CheckSinglePageSpreads(host::Documents().New(10, 10)), kSuccess);
}

}  // namespace
}  // namespace brod
