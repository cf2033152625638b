/*
 * Declares the page format that reports each image file rendered from a page as one tile.
 */
#pragma once

#include "export/driver/page_format.h"

namespace brod {

/// Pages as PNG or JPEG images.
class RasterPages final : public PageFormat {
 public:
  explicit RasterPages(const ArticleExportContext& context) : context_(context) {}

  ErrorCode Prepare(IDocument& document, const SpreadIndexList& spreads) override;
  ErrorCode ExportPage(UIDRef page, BaseOverlayCreator& builder, PageContent& content) override;

 private:
  // Not owned, so the context must outlive this object.
  const ArticleExportContext& context_;
};

}  // namespace brod
