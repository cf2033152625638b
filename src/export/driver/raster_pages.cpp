/*
 * Renders each page to image files and reports each file as a tile. Prepare makes nothing; it only
 * checks the document's spreads.
 */
#include "export/driver/raster_pages.h"

#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"

namespace brod {

ErrorCode RasterPages::Prepare(IDocument& document, const SpreadIndexList& /*spreads*/) {
  return CheckSinglePageSpreads(document);
}

ErrorCode RasterPages::ExportPage(UIDRef page, BaseOverlayCreator& builder, PageContent& content) {
  // Passed on in the content, so that the thumbnails are cut in the same way as the page.
  content.tallImageMode = PageTallImageMode(context_);
  const PageRender render{.page = page,
                          .pass = DrawPass::kAsset,
                          .targetSize = context_.imageSizes[context_.currentOrientation].page,
                          .tallImageMode = content.tallImageMode,
                          .builder = &builder};
  std::vector<LXFile> files;
  BROD_TRY(RenderPageRaster(context_, render, &files));

  for (const LXFile& file : files) {
    // Read from the file, because a last tile or a truncated page can be lower than the target.
    const std::optional<PixelSize> size = ReadImageFileDimensions(file);
    if (!size) return kAssetUnreadableErr;
    // All tiles of a page share the ordinal that ExportDocumentSpreads sets before each spread.
    content.tiles.push_back({.file = file,
                             .type = AssetType::kRaster,
                             .size = *size,
                             .pdfPageNumber = context_.currentSpreadOrdinal});
  }
  return kSuccess;
}

}  // namespace brod
