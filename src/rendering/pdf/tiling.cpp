/*
 * Cuts an area into tiles by cutting its width and its height into spans and then crossing the two
 * lists. An empty list of spans stands for failure and carries through to an empty list of tiles.
 * Fitting a tile size is a separate step, to be done before the items are cut.
 */
#include "rendering/pdf/tiling.h"

#include <cmath>

#include "shared/text_utilities.h"

namespace brod {
namespace {

/// In points.
constexpr double kSliver = 3;
constexpr std::size_t kMaxTiles = 100'000;

struct Span {
  double from;
  double to;
};

/// Spans of `length`. The one that comes within `slack` of the end, or passes it, ends there.
std::vector<Span> Cut(Span whole, double length, double slack = 0) {
  // Put as a negation so that a NaN is refused along with zero and negative lengths.
  if (!(length > kTolerance)) return {};
  std::vector<Span> spans;
  double from = whole.from;
  while (from < whole.to - kTolerance) {
    if (spans.size() == kMaxTiles) return {};
    // Counted from the start of the whole, so that rounding errors do not add up from span to
    // span.
    const double to = whole.from + static_cast<double>(spans.size() + 1) * length;
    // With a slack of 3, a whole of 202 in lengths of 100 gives 0 to 100 and 100 to 202. A whole
    // of 203 keeps a third span, as its rest is not below the slack.
    spans.push_back({from, to + slack > whole.to + kTolerance ? whole.to : to});
    from = spans.back().to;
  }
  return spans;
}

std::vector<Span> CutToWholePoints(Span whole, double length) {
  std::vector<Span> spans = Cut(whole, length);
  if (spans.empty()) return spans;
  Span& last = spans.back();
  if (last.to - last.from < length - kTolerance) {
    // The length is rounded, not the coordinate: a last span from 200 to 250.4 ends at 251.
    last.to = last.from + CeilWithTolerance(last.to - last.from);
  }
  return spans;
}

std::vector<TWRect> Grid(const std::vector<Span>& columns, const std::vector<Span>& rows) {
  // Each axis may stay within the limit while their product is far beyond it.
  if (columns.size() * rows.size() > kMaxTiles) return {};
  std::vector<TWRect> tiles;
  for (const Span& row : rows) {
    for (const Span& column : columns) tiles.push_back({column.from, row.from, column.to, row.to});
  }
  return tiles;
}

double FitTileSide(double extent, double wanted) {
  const double whole = CeilWithTolerance(extent);
  // A wanted side below 1 becomes 0 here, and so also stands for the whole extent.
  double side = std::trunc(wanted);
  if (side == 0) return whole;
  const auto leavesSliver = [&] {
    // For an extent of 202 and a side of 100 the rest is 2, so the side grows to 101, which leaves
    // none.
    const double rest = std::fmod(whole, side);
    return rest != 0 && rest <= kSliver + kTolerance;
  };
  while (side > 0 && side < whole && leavesSliver()) ++side;
  return side;
}

}  // namespace

std::vector<TWRect> CutPageIntoTiles(const TWRect& page, PDFTileSize size) {
  return Grid(Cut({page.left, page.right}, size.width),
              Cut({page.top, page.bottom}, size.height, kSliver));
}

std::vector<TWRect> CutItemsIntoTiles(const TWRect& area, PDFTileSize size) {
  return Grid(CutToWholePoints({area.left, area.right}, size.width),
              CutToWholePoints({area.top, area.bottom}, size.height));
}

PDFTileSize FitTileSize(const TWRect& area, PDFTileSize wanted) {
  return {FitTileSide(area.Width(), wanted.width), FitTileSide(area.Height(), wanted.height)};
}

}  // namespace brod
