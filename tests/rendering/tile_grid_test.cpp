/*
 * Checks how the size of a tile grid follows from its tiles at a given divisor.
 */
#include <gmock/gmock.h>

#include "rendering/pdf_export.h"

namespace brod {
namespace {

using testing::FieldsAre;

TEST(TileGridTest, TheGridIsMeasuredInWholeTiles) {
  const std::vector<TWRect> tiles = {
      {0, 0, 100, 50}, {100, 0, 150, 50}, {0, 50, 100, 80}, {100, 50, 150, 80}};
  EXPECT_THAT(ComputeTileGridSize(tiles, 1), FieldsAre(150, 80, 100, 50));
  // Tiles shrink to 34 by 17, rounded up. The grid is 1.5 by 1.6 tiles, so 51 by 27.2, which
  // becomes 28.
  EXPECT_THAT(ComputeTileGridSize(tiles, 3), FieldsAre(51, 28, 34, 17));
  EXPECT_THAT(ComputeTileGridSize({}, 1), FieldsAre(0, 0, 0, 0));
}

}  // namespace
}  // namespace brod
