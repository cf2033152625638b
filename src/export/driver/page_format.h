#pragma once

#include <vector>

#include "export/driver/layout_pages.h"
#include "export/driver/page_raster.h"

namespace brod {

/// What a format has made of one page.
struct PageContent {
  /// The main renditions: the page, or its tiles from top to bottom.
  std::vector<AssetRendition> tiles;

  // How to render the thumbnails, so that there is one for each tile.
  bool wantsThumbnails = true;
  TallImageMode tallImageMode = TallImageMode::kAllow;
  std::uint32_t expectedTiles = 0;
};

/// One way of turning the pages of a document into assets. An object serves one document.
class PageFormat : Pinned {
 public:
  virtual ~PageFormat() = default;

  /// Before the first page, and after the providers have been told of the document.
  virtual ErrorCode Prepare(IDocument& document, const SpreadIndexList& spreads) = 0;
  /// Must also draw the page once for the providers, so that its overlays reach `builder`.
  virtual ErrorCode ExportPage(UIDRef page, BaseOverlayCreator& builder, PageContent& content) = 0;
};

}  // namespace brod
