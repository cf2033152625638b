/*
 * Renders an item's content into tiles and describes each tile as an "Image" overlay. Both ways of
 * rendering, rasters and PDF pages, fill the same list of ContentTile, so that one function can
 * describe either kind. Tile bounds are relative to the content until DescribeTile takes the
 * offset off them. The output list is touched only after all rendering has succeeded, so a failure
 * appends nothing.
 */
#include "native/builders/content_images.h"

#include <cmath>

#include "native/alt_text.h"
#include "native/assets/asset_entries.h"
#include "native/assets/item_pictures.h"
#include "native/builders/descriptions.h"
#include "native/item_queries.h"
#include "native/overlay_geometry.h"
#include "native/overlay_names.h"
#include "rendering/page_item_suppressor.h"
#include "shared/error_codes.h"
#include "shared/export_warnings.h"
#include "shared/page_item_geometry.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

struct ContentTile {
  WideString id;
  /// Within the content.
  TWRect bounds;
  // Each raster tile has a file of its own, while all the tiles of a PDF share one file and differ
  // in `pdfPage`.
  LXFile file;
  std::optional<PdfAssetPage> pdfPage = {};
  ObjectPtr thumbnail = nullptr;
};

bool WantsPdf(const NTXOverlayParams& record) {
  // Without a generator the content becomes rasters, whatever format the record asks for.
  if (!record.assetGenerator) return false;
  return record.containerAssetFormat == ContainerAssetFormat::kPdf ||
         (record.containerAssetFormat == ContainerAssetFormat::kAuto &&
          !IsImageOnlyItem(record.item));
}

/// The size of the frame, in even numbers of pixels.
PixelSize RasterTileSize(const NTXOverlayParams& record) {
  const auto [width, height] = PixelSizeOf(GetOverlayBounds(record));
  // An odd side grows by one pixel: 101 x 50 becomes 102 x 50.
  return {width + width % 2, height + height % 2};
}

/// A frame of a few pixels would cut a page of content into a million files.
bool NeedsTooManyTiles(const PixelSize& content, const PixelSize& tile) {
  constexpr double kMaxTiles = 10'000;
  const auto count = [](double length, double step) {
    // A side of zero counts as one tile, which also avoids a division by zero.
    return step > 0 ? std::ceil(length / step) : 1;
  };
  // Content of 1000 x 1000 in tiles of 2 x 2 would need 500 * 500 = 250,000 tiles and is refused;
  // in tiles of 100 x 100 it needs 100. The product is taken in doubles, so it cannot overflow an
  // integer.
  return count(content.width, tile.width) * count(content.height, tile.height) > kMaxTiles;
}

ErrorCode RenderRasterTiles(const NTXOverlayParams& record, const ContentImages& content,
                            std::vector<ContentTile>& tiles) {
  const bool isState = host::Interactivity().IsMultiStateObject(record.item);
  // Has to come before the rendering and be held in a variable until the function ends, so that
  // the excluded children stay out of the pictures.
  const auto hidden = SuppressPageItems(CollectExcludedChildItems(record));
  std::vector<ImageTileRecord> pictures;
  // Blank pictures are dropped only for a multi-state object; other items keep theirs, so that
  // their tiles still cover the whole content.
  BROD_TRY(RenderContentToPngFiles(
      {record.Child(), content.contentID, content.size, RasterTileSize(record)},
      isState ? BlankPicture::kSkip : BlankPicture::kKeep, record.context, pictures));
  if (pictures.empty()) AddExportWarning(kEmptyStateWarning);

  for (const auto& [rect, file] : pictures) {
    tiles.push_back({file.BaseName(),
                     TWRect::FromSize(rect.left, rect.top, rect.Width(), rect.Height()), file});
  }
  return kSuccess;
}

ErrorCode RenderThumbnails(const NTXOverlayParams& record, const GeneratedAsset& pdf, double scale,
                           std::vector<ImageTileRecord>& thumbnails) {
  const TileGridSize grid =
      ComputeTileGridSize(pdf.tiles, record.context.pdfOverlayThumbnailScale / scale);
  return RenderContentToPngFiles({record.Child(),
                                  pdf.file.BaseName() + u"_PDFPlusThumbnail",
                                  {grid.gridWidth, grid.gridHeight},
                                  {grid.tileWidth, grid.tileHeight}},
                                 BlankPicture::kKeep, record.context, thumbnails);
}

ObjectPtr DescribeThumbnail(const ImageTileRecord& thumbnail, const GeneratedAsset& pdf) {
  // The path puts the thumbnail beside the PDF: for a PDF at "a/b.pdf" and a thumbnail file
  // "t.png" it is "a/t.png".
  return DictionaryOf({{u"File", thumbnail.file},
                       {u"Path", (pdf.relativePath.Parent() / thumbnail.file.Name()).Path()},
                       {u"ID", thumbnail.file.BaseName()},
                       {u"Width", static_cast<std::int32_t>(thumbnail.rect.Width())},
                       {u"Height", static_cast<std::int32_t>(thumbnail.rect.Height())}});
}

// Makes the tile relative to `origin`, then scales it and rounds each edge up. With an origin at x
// = 10 and a scale of 2, a tile from 10 to 60.3 runs from 0 to 101. Rounding edges and not widths
// lets neighbours that share an edge go on sharing it, with neither gap nor overlap.
TWRect ToWholePixels(const TWRect& tile, const TWPoint& origin, double scale) {
  const auto pixels = [&](double points) -> double { return CeilWithTolerance(points * scale); };
  const TWRect moved = tile.Moved(-origin.x, -origin.y);
  return {pixels(moved.left), pixels(moved.top), pixels(moved.right), pixels(moved.bottom)};
}

ErrorCode RenderPdfTiles(const NTXOverlayParams& record, const ContentImages& content,
                         std::vector<ContentTile>& tiles) {
  const auto [tileWidth, tileHeight] = PixelSizeOf(GetPageItemSpreadBounds(record.item));
  const double scale = GetPageImageScale(record.Child(), record.context.articleWidth);
  GeneratedAsset pdf;
  // The items to hide are handed to the generator here, where the raster path suppresses them
  // itself.
  BROD_TRY(record.assetGenerator->Generate(
      {.item = record.Child(),
       .hiddenItems = CollectExcludedChildItems(record),
       .tileSize = {static_cast<double>(tileWidth), static_cast<double>(tileHeight)},
       .resolution = record.context.pdfOverlayImageResolution,
       .mode = JpegQuality::kMaximum,
       .scale = scale},
      pdf));
  std::vector<ImageTileRecord> thumbnails;
  BROD_TRY(RenderThumbnails(record, pdf, scale, thumbnails));

  // Tile, PDF page and thumbnail belong together by index, with pages counted from 1. A tile
  // beyond the last thumbnail gets none.
  for (std::size_t i = 0; i < pdf.tiles.size(); ++i) {
    const auto pageNumber = static_cast<std::int32_t>(i + 1);
    WideString id = content.contentID;
    AppendUnderscoreNumber(id, pageNumber);
    // The first tile is the origin for all of them, so its top-left corner lands on (0, 0).
    tiles.push_back({id, ToWholePixels(pdf.tiles[i], pdf.tiles.front().LeftTop(), scale), pdf.file,
                     PdfAssetPage{pdf.relativePath, pageNumber},
                     i < thumbnails.size() ? DescribeThumbnail(thumbnails[i], pdf) : nullptr});
  }
  return kSuccess;
}

ObjectPtr DescribeTile(const PageBuild& build, const ContentTile& tile, const TWPoint& offset) {
  // With an offset of 30, a tile whose left edge is at 100 is described at 70. The asset and the
  // description have to get the same moved bounds.
  const TWRect bounds = tile.bounds.Moved(-offset.x, -offset.y);
  AssetList assets;
  assets.AddPageImageAsset(tile.id, tile.file, bounds, tile.pdfPage);

  ObjectPtr image = NewDescription(build, u"Image", tile.id, bounds);
  SetDictEntries(image, {{u"AssetLocation", tile.file.Path()}, {u"AssetList", assets.Array()}});
  if (tile.pdfPage) {
    SetDictEntries(image, {{u"ScalingBehavior", u"anisomorphic"}, {u"PDFBackgroundAlpha", 0.0}});
  }
  if (tile.thumbnail) image->Set(u"Thumbnail", tile.thumbnail);
  return image;
}

}  // namespace

ErrorCode BuildImageOverlay(const PageBuild& build, const NTXOverlayParams& record,
                            const ContentImages& content, std::vector<ObjectPtr>& out) {
  // Checked before anything is rendered, and for PDF content as well, although the tile size is
  // the one for rasters.
  if (NeedsTooManyTiles(content.size, RasterTileSize(record))) return kInvalidArgumentErr;
  std::vector<ContentTile> tiles;
  BROD_TRY(WantsPdf(record) ? RenderPdfTiles(record, content, tiles)
                            : RenderRasterTiles(record, content, tiles));
  for (const ContentTile& tile : tiles) {
    out.push_back(DescribeTile(build, tile, content.offset));
    AddAltTextToDictionary(out.back(), record);
  }
  return kSuccess;
}

}  // namespace brod
