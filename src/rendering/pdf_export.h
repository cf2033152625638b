#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/document.h"
#include "host/geometry.h"
#include "host/progress.h"
#include "shared/export_options.h"
#include "shared/versions.h"

namespace brod {

/// In points. A side of 0 stands for the whole width or height of what is exported.
struct PDFTileSize {
  double width = 0;
  double height = 0;

  friend bool operator==(const PDFTileSize&, const PDFTileSize&) = default;
};

/// Asks for one page that holds everything.
inline constexpr PDFTileSize kNoTiling{0x1p1023, 0x1p1023};

inline constexpr std::int64_t kPDFProgressStepsPerPage = 10;

/// What every PDF export is told.
struct PDFExportSettings {
  LXFile file;
  VersionTriple targetViewerVersion;
  /// The quality of the images.
  JpegQuality level = JpegQuality::kMaximum;
  /// Page-image pixels per point. Images get `resolution` times this many pixels per inch.
  double factor = 1;
  std::uint32_t resolution = 0;
  /// May be null. A page takes `kPDFProgressStepsPerPage` of its steps, and an item one in each
  /// tile.
  ProgressBar* progress = nullptr;
};

/// What an export of page items is told as well.
struct PDFItemOptions {
  /// Items among or below the exported ones that are not drawn.
  UIDList hiddenItems;
  bool disallowImageCrop = false;
};

// Each tile is one page of the file. `tiles` receives their rectangles row by row, in points, and
// is empty after a failure.
//
// An export answers `kInvalidArgumentErr` when there is no area to draw or the tiles would never
// cover it, `kCancel` when the user stops it, the code of a draw-event handler that has set the
// global error, and otherwise `kFailure`. It then leaves an earlier file as it was.

ErrorCode ExportPageToPDF(UIDRef page, const PDFExportSettings& settings, PDFTileSize tileSize,
                          std::vector<TWRect>& tiles);

/// In the order of the list. A page that is named twice is written once.
ErrorCode ExportDocumentPagesToPDF(IDocument& document,
                                   const std::vector<std::int32_t>& pageIndexes,
                                   const PDFExportSettings& settings);

/// Makes the file's folder when it is missing. `tileSize` becomes the size that was used: whole
/// points, and larger where the last column or row would be a sliver.
ErrorCode ExportItemAsPDFAsset(UIDRef item, const PDFExportSettings& settings,
                               const PDFItemOptions& options, PDFTileSize& tileSize,
                               std::vector<TWRect>& tiles);

/// The same for the area that several items cover together, but it makes no folder.
ErrorCode ExportItemsToPDFTiles(const UIDList& items, const PDFExportSettings& settings,
                                const PDFItemOptions& options, PDFTileSize& tileSize,
                                std::vector<TWRect>& tiles);

/// The items on one page, whose rectangle `bounds` receives.
ErrorCode ExportItemsToPDF(const UIDList& items, const PDFExportSettings& settings,
                           const PDFItemOptions& options, TWRect& bounds);

/// In pixels.
struct TileGridSize {
  std::uint32_t gridWidth = 0;
  std::uint32_t gridHeight = 0;
  std::uint32_t tileWidth = 0;
  std::uint32_t tileHeight = 0;
};

/// The sizes for a raster copy of `tiles`, at `unit` points to the pixel. All 0 without tiles.
TileGridSize ComputeTileGridSize(const std::vector<TWRect>& tiles, double unit);

/// The resolution for "low", "medium" or "high"; nothing for any other word.
std::optional<std::uint32_t> PDFResolutionForLevel(WideView word);

/// `kMultiPageSpreadErr` unless every spread has one page.
ErrorCode CheckDocumentForPDFExport(IDocument& document);

}  // namespace brod
