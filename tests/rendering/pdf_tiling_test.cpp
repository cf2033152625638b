/*
 * Checks the arithmetic of tiling on bare rectangles, with no document or PDF: where pages and
 * items are cut, how a wanted tile size is adjusted, and how large a grid of thumbnails becomes.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "rendering/pdf/tiling.h"
#include "support/printers.h"

namespace brod {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(PdfTiling, JoinsASliverOfAPageToTheRowAboveButNotToTheColumnBefore) {
  // With rows of 200, 602 leaves 2, which the last row takes in. 603 leaves 3, enough for a fourth
  // row.
  const std::tuple<double, std::size_t, double> heightCountAndLastTop[] = {
      {2, 1, 0}, {600, 3, 400}, {602, 3, 400}, {603, 4, 600}};
  for (const auto& [height, count, lastTop] : heightCountAndLastTop) {
    const auto tiles = CutPageIntoTiles({0, 0, 100, height}, {100, 200});
    ASSERT_EQ(tiles.size(), count) << height;
    EXPECT_EQ(tiles.back(), (TWRect{0, lastTop, 100, height}));
  }
  EXPECT_THAT(CutPageIntoTiles({10, 0, 211, 100}, {200, 50}),
              ElementsAre(TWRect{10, 0, 210, 50}, TWRect{210, 0, 211, 50}, TWRect{10, 50, 210, 100},
                          TWRect{210, 50, 211, 100}));
}

TEST(PdfTiling, RoundsTheLastTileOfItemsUpToWholePoints) {
  // The excess of 1e-9 adds no point to the height. The last tile's 10.5 becomes 11, so it ends at
  // 61.5.
  EXPECT_THAT(CutItemsIntoTiles({0.5, 0, 61, 20 + 1e-9}, {50, 100}),
              ElementsAre(TWRect{0.5, 0, 50.5, 20}, TWRect{50.5, 0, 61.5, 20}));
}

TEST(PdfTiling, GivesNoTilesOfASizeThatGetsNowhere) {
  for (const double side : {0.0, -5.0, 1e-7, 0.01, double{NAN}}) {
    EXPECT_THAT(CutPageIntoTiles({0, 0, 768, 1024}, {side, side}), IsEmpty()) << side;
  }
  // Sides beyond the item are valid, even infinite ones, and give one tile.
  EXPECT_THAT(CutItemsIntoTiles({0, 0, 9, 9}, {INFINITY, 1e300}), ElementsAre(TWRect{0, 0, 9, 9}));
}

TEST(PdfTiling, GrowsATileUntilItLeavesNoSliverOrCoversTheItem) {
  // 32.9 is rounded down to 32. 33 would leave 1 of 100, so it grows to 34.
  const std::tuple<double, double, double> widthWantedAndUsed[] = {
      {100, 32.9, 32}, {100, 33, 34}, {99.2, 0.5, 100}, {100, 97, 100}, {3, 2, 3}, {2, 50, 50}};
  for (const auto& [width, wanted, used] : widthWantedAndUsed) {
    EXPECT_EQ(FitTileSize({0, 0, width, 40}, {wanted, 20}), (PDFTileSize{used, 20})) << wanted;
  }
}

TEST(PdfTiling, MeasuresTheGridOfThumbnails) {
  // The columns are 100 and 50 wide. At a unit of 3 they take 34 and 17, so the grid is 51 wide
  // and not 50.
  const auto tiles = CutPageIntoTiles({0, 0, 150, 80}, {100, 50});
  const auto sides = [&](double unit) {
    const TileGridSize size = ComputeTileGridSize(tiles, unit);
    return std::vector{size.gridWidth, size.gridHeight, size.tileWidth, size.tileHeight};
  };
  EXPECT_THAT(sides(1), ElementsAre(150, 80, 100, 50));
  EXPECT_THAT(sides(3), ElementsAre(51, 28, 34, 17));
}

}  // namespace
}  // namespace brod
