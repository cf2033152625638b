/*
 * Draws the items once, into a single raster of the whole area, then cuts that raster into tiles
 * and writes each one as a PNG. Neighbouring tiles therefore come from the same drawing and meet
 * at the pixel. The files count as temporary until the last one is written, and only then does the
 * caller's list receive them.
 */
#include "rendering/pdf/thumbnails.h"

#include "host/file_system.h"
#include "host/temporary_files.h"
#include "rendering/pdf_export.h"
#include "rendering/rasterizer_config.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

std::unique_ptr<DocumentRasterizer> NewThumbnailRasterizer() {
  auto rasterizer = CreateDocumentRasterizer();
  SetRasterColorSpace(*rasterizer, /*alpha=*/true);
  rasterizer->SetLinearization(Linearization::kOff);
  // PNG can store the alpha channel that is asked for above; a format such as JPEG would lose it.
  rasterizer->SetCompression(RasterCompression::kPng);
  rasterizer->SetClipItems(false);
  rasterizer->SetFilterToSpread(false);
  return rasterizer;
}

}  // namespace

ErrorCode RenderPDFThumbnails(const UIDList& items, const TWRect& area,
                              const std::vector<TWRect>& tileRects,
                              const PDFThumbnailSettings& settings,
                              std::vector<PDFThumbnailTile>& thumbnails) {
  thumbnails.clear();
  if (!host::Files().CreateFolder(settings.folder)) return kCannotCreateFolderErr;

  const TileGridSize grid = ComputeTileGridSize(tileRects, settings.scale);
  const auto rasterizer = NewThumbnailRasterizer();
  Raster whole;
  BROD_TRY(rasterizer->RenderItems(items, {grid.gridWidth, grid.gridHeight}, area, whole));

  const auto rects = CutIntoTiles(*whole.image, {grid.tileWidth, grid.tileHeight});
  std::vector<TemporaryPath> written;
  for (const PixelRect& rect : rects) {
    // `written` holds one entry for each finished tile, so its size plus 1 is the number of the
    // current one.
    const WideString number = rects.size() > 1 ? IntegerText(std::ssize(written) + 1) : u"";
    LXFile file = settings.folder / (settings.baseName + number + u".png");
    if (file.IsFile() && !host::Files().Remove(file)) return kCannotWriteFileErr;
    const Raster tile{CropRasterImage(*whole.image, rect), whole.colorSpace};
    if (!tile.image) return kCannotWriteFileErr;
    BROD_TRY(rasterizer->EncodeImageToFile(tile, file));
    written.emplace_back(file);
  }
  // All the files exist by now. Entry by entry, `written` matches `rects`, since the loop above
  // leaves the function rather than skip a tile.
  for (std::size_t index = 0; index < rects.size(); ++index) {
    thumbnails.push_back({rects[index], written[index].Keep()});
  }
  return kSuccess;
}

}  // namespace brod
