/*
 * Writes the whole PDF in Prepare and afterwards only describes its pages, so ExportPage depends
 * on what Prepare has stored. An article of one smoothly scrolling page is cut into tiles, whose
 * pixel sizes are kept; otherwise each exported spread gives one PDF page, whose number is kept.
 * ExportPage tells the two cases apart by whether there are tile sizes, and draws the page once
 * more for its overlays.
 */
#include "export/driver/pdf_pages.h"

#include <limits>

#include "export/driver/asset_names.h"
#include "overlays/fpo_suppressor.h"
#include "overlays/setup_provider.h"
#include "shared/bundler_configuration.h"
#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"
#include "shared/text_utilities.h"

namespace brod {

ErrorCode PdfPages::Prepare(IDocument& document, const SpreadIndexList& spreads) {
  const ArticleExportOptions& options = context_.request->options;
  ProgressBar progress(u"kBrodProgress_ExportingToPDF",
                       kPDFProgressStepsPerPage * std::ssize(spreads), options.ShowProgressBar);
  BROD_TRY(CheckDocumentForPDFExport(document));
  pdfFile_ = MakeDocumentAssetFile(context_, u".pdf");
  const PDFExportSettings settings{.file = pdfFile_,
                                   .targetViewerVersion = options.TargetViewerVersion,
                                   .level = options.JPEGQuality,
                                   .resolution = options.ResolutionForPDFImages,
                                   .progress = &progress};

  // No builder is given: overlays are gathered page by page in ExportPage, not while the PDF is
  // written.
  const InstallDrawEventDispatch dispatch(DrawPass::kPdf, context_.setupProviders, nullptr);
  const DrawEventHandlerScope placeholders(CreateFpoSuppressor(MakeDefaultFpoFilter()));
  // The list's front is taken only when it has exactly one entry.
  return IsTallSmoothScrollingPdfPage(spreads)
             ? ExportTiles(FirstPageOfSpread(document, spreads.front()), settings)
             : ExportWholePages(document, spreads, settings);
}

bool PdfPages::IsTallSmoothScrollingPdfPage(const SpreadIndexList& spreads) const {
  return spreads.size() == 1 &&
         ScrollsSmoothly(context_.request->options.SmoothScrolling, context_.currentOrientation);
}

ErrorCode PdfPages::ExportTiles(UIDRef page, PDFExportSettings settings) {
  const TWReal width = GetItemBoundsByPreference(page).Width();
  const PixelSize screen = PageSize();
  // A page 600 points wide on a screen of 768 x 1024 gives a factor of 1.28 and a tile size of 600
  // x 800 points.
  settings.factor = screen.width / width;
  std::vector<TWRect> tiles;
  BROD_TRY(ExportPageToPDF(page, settings, {width, screen.height * width / screen.width}, tiles));

  const auto pixels = [&](TWReal points) {
    return static_cast<std::uint32_t>(CeilWithTolerance(points * settings.factor));
  };
  for (const TWRect& tile : tiles) {
    // Sizes come from the tiles themselves: at a factor of 1.28, a height of 300 points becomes
    // 384 pixels.
    pdfPageSizes_.push_back({pixels(tile.Width()), pixels(tile.Height())});
  }
  return kSuccess;
}

/// The PDF has the pages in the order in which the list first names their spreads, so an entry
/// that repeats, or names no spread, gets no page, and those after it move up.
ErrorCode PdfPages::ExportWholePages(IDocument& document, const SpreadIndexList& spreads,
                                     PDFExportSettings settings) {
  // Swaps index and place, so that the loop below runs in the order of the PDF: a list of 4, 2
  // gives the page indexes 4, 2 with the page numbers 1, 2.
  std::map<std::uint32_t, std::int32_t> spreadsByPlace;
  for (const auto& [index, place] : GetExportedSpreads(document, spreads)) {
    spreadsByPlace.emplace(place, index);
  }
  // With one page to each spread, a spread's index is that of its page.
  std::vector<std::int32_t> pageIndexes;
  for (const auto& [place, index] : spreadsByPlace) {
    pageNumbers_.emplace(FirstPageOfSpread(document, index), pageIndexes.size() + 1);
    pageIndexes.push_back(index);
  }
  // One factor serves all pages, even when their sizes differ.
  settings.factor = SpreadFillScale(document, PageSize(), spreads);
  return ExportDocumentPagesToPDF(document, pageIndexes, settings);
}

ErrorCode PdfPages::ExportPage(UIDRef page, BaseOverlayCreator& builder, PageContent& content) {
  BROD_TRY(DiscoverPageOverlays(context_, page, builder));
  content.wantsThumbnails = BundlerConfigurationFile::Instance().IncludeRasterPreviewForPDFAssets;

  if (pdfPageSizes_.empty()) {
    const std::uint32_t width = PageSize().width;
    const std::optional<std::int64_t> height = HeightForWidth(page, width);
    // Checked before the cast below, which would cut off a larger height.
    if (!height || *height > std::numeric_limits<std::int32_t>::max()) return kOutOfMemory;
    // The lookup throws for a page that Prepare has not numbered.
    content.tiles = {
        Rendition({width, static_cast<std::uint32_t>(*height)}, pageNumbers_.at(page))};
    return kSuccess;
  }
  for (const PixelSize size : pdfPageSizes_) {
    content.tiles.push_back(Rendition(size, content.tiles.size() + 1));
  }
  content.tallImageMode = PageTallImageMode(context_);
  // When the thumbnails are chopped, this count keeps a small remainder from adding one more
  // piece.
  content.expectedTiles = static_cast<std::uint32_t>(content.tiles.size());
  return kSuccess;
}

AssetRendition PdfPages::Rendition(PixelSize size, std::size_t pageNumber) const {
  return {.file = pdfFile_,
          .type = AssetType::kPdf,
          .size = size,
          .pdfPageNumber = static_cast<std::uint32_t>(pageNumber)};
}

}  // namespace brod
