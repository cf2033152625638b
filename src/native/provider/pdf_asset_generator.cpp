/*
 * Names the next numbered PDF file, sets up a progress bar sized by the number of tiles, and hands
 * the item to the exporter.
 */
#include "native/provider/pdf_asset_generator.h"

#include <cmath>

#include "host/progress.h"
#include "shared/page_item_geometry.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

constexpr WideView kSubfolder = u"PDFAssets";
constexpr std::int64_t kOpeningAndClosingSteps = 2;

std::int64_t WholeTiles(double length, double tileLength) {
  // A tile length of zero or less counts as one tile, which also avoids dividing by zero.
  return tileLength > 0 ? CeilWithTolerance(std::trunc(length / tileLength)) : 1;
}

std::int64_t CountProgressSteps(const AssetRequest& request) {
  const TWRect bounds = GetItemBounds(request.item, BoundsOf::kOwnGeometry);
  // Two rows of three tiles make 6 steps, plus 2 for opening and closing: 8.
  return WholeTiles(bounds.Height(), request.tileSize.height) *
             WholeTiles(bounds.Width(), request.tileSize.width) +
         kOpeningAndClosingSteps;
}

}  // namespace

ErrorCode PDFAssetGenerator::Generate(const AssetRequest& request, GeneratedAsset& asset) {
  // Numbers start at 0 and rise before the export runs, so a failed export uses up its number.
  asset.relativePath = KPath(kSubfolder) / (u"qlm_asset_pdf_" + IntegerText(counter_++) + u".pdf");
  asset.file = folder_ / asset.relativePath;

  ProgressBar progress(u"kBrodProgress_ExportingToPDF", CountProgressSteps(request), showProgress_);
  const PDFExportSettings settings{
      .file = asset.file,
      .targetViewerVersion = targetViewerVersion_,
      .level = request.mode,
      .factor = request.scale,
      .resolution = request.resolution,
      .progress = &progress,
  };
  const PDFItemOptions options{.hiddenItems = request.hiddenItems, .disallowImageCrop = true};
  // A copy, so the request keeps its size whatever the exporter does with this one.
  PDFTileSize tileSize = request.tileSize;
  return ExportItemAsPDFAsset(request.item, settings, options, tileSize, asset.tiles);
}

}  // namespace brod
