#pragma once

#include <map>

#include "export/driver/page_format.h"
#include "rendering/pdf_export.h"

namespace brod {

/// Pages as the pages of one PDF, which is written before the first of them is asked for.
class PdfPages final : public PageFormat {
 public:
  explicit PdfPages(const ArticleExportContext& context) : context_(context) {}

  ErrorCode Prepare(IDocument& document, const SpreadIndexList& spreads) override;
  ErrorCode ExportPage(UIDRef page, BaseOverlayCreator& builder, PageContent& content) override;

 private:
  PixelSize PageSize() const { return context_.imageSizes[context_.currentOrientation].page; }
  /// Whether the article is one page, which is to be cut into tiles.
  bool IsTallSmoothScrollingPdfPage(const SpreadIndexList& spreads) const;
  ErrorCode ExportTiles(UIDRef page, PDFExportSettings settings);
  ErrorCode ExportWholePages(IDocument& document, const SpreadIndexList& spreads,
                             PDFExportSettings settings);
  AssetRendition Rendition(PixelSize size, std::size_t pageNumber) const;

  const ArticleExportContext& context_;
  LXFile pdfFile_;
  /// Of each tile of a tall page. Empty when the pages are whole.
  std::vector<PixelSize> pdfPageSizes_;
  /// Where each whole page is in the PDF, counted from 1.
  std::map<UIDRef, std::size_t> pageNumbers_;
};

}  // namespace brod
