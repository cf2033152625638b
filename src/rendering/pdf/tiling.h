#pragma once

#include <vector>

#include "rendering/pdf_export.h"

namespace brod {

// These give the tiles of an area, row by row. They give none when the area is empty, or when
// tiles of that size would not get across it in any sensible number.

/// The last column and row end where the page does. A last row thinner than three points joins the
/// one above it.
std::vector<TWRect> CutPageIntoTiles(const TWRect& page, PDFTileSize size);
/// The last column and row are rounded up to whole points.
std::vector<TWRect> CutItemsIntoTiles(const TWRect& area, PDFTileSize size);

/// `wanted` in whole points, with a side of 0 standing for all of the area's. A side grows until it
/// leaves no last column or row of three points or less, or covers the area.
PDFTileSize FitTileSize(const TWRect& area, PDFTileSize wanted);

}  // namespace brod
