/*
 * Runs the export of one document: announces it to the setup providers, lets the page format
 * prepare, walks the spreads page by page, copies the metadata and announces the end. PageWalk
 * brackets each page with provider calls and adds its assets in between, pairing the format's main
 * renditions with the small images from Previews. All share one context, whose current orientation
 * must be set beforehand, and one overlay builder. A failure returns at once, without the closing
 * calls.
 */
#include "export/driver/spread_export.h"

#include "export/driver/article_metadata.h"
#include "export/driver/pdf_pages.h"
#include "export/driver/provider_calls.h"
#include "export/driver/raster_pages.h"
#include "host/hierarchy.h"
#include "host/progress.h"
#include "host/translation.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

/// Null when only the overlays are gathered.
std::unique_ptr<PageFormat> MakePageFormat(const ArticleExportContext& context, SpreadWork work) {
  if (work == SpreadWork::kGatherOnly) return nullptr;
  if (context.request->options.AssetFormat == AssetFormat::kPdf) {
    return std::make_unique<PdfPages>(context);
  }
  // Any format other than PDF is rastered.
  return std::make_unique<RasterPages>(context);
}

/// The small images of one page, of one kind: one for each of its first tiles. Each declares its
/// file's own size, which differs from the nominal one for a page that is taller or shorter.
class Previews {
 public:
  ErrorCode Render(ArticleExportContext& context, const PageRender& render) {
    std::vector<LXFile> files;
    BROD_TRY(RenderPageRaster(context, render, &files));
    for (const LXFile& file : files) {
      const std::optional<PixelSize> size = ReadImageFileDimensions(file);
      if (!size) return kAssetUnreadableErr;
      // Kept in the order of the files, so that an index here is that of the tile.
      renditions_.push_back(
          {.file = file, .type = AssetType::kRaster, .size = *size, .includesOverlays = true});
    }
    return kSuccess;
  }

  std::optional<AssetRendition> ForTile(std::size_t tile) const {
    // Also the answer when nothing was rendered, so AddPageAssets needs no special case for a
    // missing preview.
    if (tile >= renditions_.size()) return std::nullopt;
    return renditions_[tile];
  }

 private:
  std::vector<AssetRendition> renditions_;
};

/// Takes the pages of one document, one after another.
class PageWalk {
 public:
  /// Without a format it only gathers the overlays.
  PageWalk(ArticleExportContext& context, SDKOverlayBuilder& builder, PageFormat* format)
      : context_(context),
        sizes_(context.imageSizes[context.currentOrientation]),
        builder_(builder),
        format_(format) {}

  ErrorCode ExportSpread(UIDRef spread) {
    for (const UIDRef page : host::Hierarchy().GetChildren(spread)) {
      BROD_TRY(host::CheckCancelled());
      BROD_TRY(NotifyBeginSpread(context_, page, pageCounter_, builder_));
      // Either way the page is drawn with the builder, so its overlays are gathered even when no
      // assets are made.
      BROD_TRY(format_ ? AddPageAssets(page) : DiscoverPageOverlays(context_, page, builder_));
      BROD_TRY(NotifyEndSpread(context_, page, pageCounter_, builder_));
      // The step is the nominal page height, even for a taller page.
      builder_.MovePageOffsetDown(sizes_.page.height);
      // Runs on across spreads, since one walk serves the whole document. It is the index that the
      // providers get, and 0 marks the first page for NeedsScrubber.
      ++pageCounter_;
    }
    return kSuccess;
  }

 private:
  ErrorCode AddPageAssets(UIDRef page) {
    PageContent content;
    // Comes first, because the thumbnails take their cutting mode and expected tile count from the
    // content.
    BROD_TRY(format_->ExportPage(page, builder_, content));

    Previews thumbnails;
    if (content.wantsThumbnails) {
      // No builder is passed, so the overlays are not gathered a second time.
      BROD_TRY(thumbnails.Render(context_, {.page = page,
                                            .pass = DrawPass::kThumbnail,
                                            .targetSize = sizes_.thumbnail,
                                            .tallImageMode = content.tallImageMode,
                                            .expectedTiles = content.expectedTiles}));
    }
    Previews scrubbers;
    if (NeedsScrubber()) {
      // Truncation gives a single image, so only the first tile of a page gets a scrubber.
      BROD_TRY(scrubbers.Render(
          context_, {page, DrawPass::kScrubber, sizes_.scrubber, TallImageMode::kTruncate}));
    }

    for (std::size_t tile = 0; tile < content.tiles.size(); ++tile) {
      BROD_TRY(context_.AddAsset({.orientation = context_.currentOrientation,
                                  .main = content.tiles[tile],
                                  .thumbnail = thumbnails.ForTile(tile),
                                  .scrubber = scrubbers.ForTile(tile)}));
    }
    return kSuccess;
  }

  /// A legacy viewer's scrubber shows each article once, or each page of a flattened one.
  bool NeedsScrubber() const {
    const ArticleExportOptions& options = context_.request->options;
    return options.TargetViewerVersion < kFirstArticleViewerVersion &&
           (options.IsFlattened || pageCounter_ == 0);
  }

  ArticleExportContext& context_;
  const PageImageSizes& sizes_;
  SDKOverlayBuilder& builder_;
  PageFormat* format_;
  int pageCounter_ = 0;
};

}  // namespace

ErrorCode ExportDocumentSpreads(ArticleExportContext& context, IDocument& document,
                                SDKOverlayBuilder& builder, SpreadWork work,
                                const SpreadIndexList& spreads) {
  const ExportedSpreads ordinals = GetExportedSpreads(document, spreads);
  // A list that yields no spread of the document is an error; an empty list is not.
  if (ordinals.empty() && !spreads.empty()) return kInvalidSpreadsErr;
  const auto format = MakePageFormat(context, work);

  ProgressBar progress(u"kBrodProgress_SpreadsStr", std::ssize(spreads),
                       context.request->options.ShowProgressBar);
  BROD_TRY(NotifyBeginDocument(context, document));
  builder.SetOrientation(context.currentOrientation);
  if (format) BROD_TRY(format->Prepare(document, spreads));

  // The walk binds the sizes of the current orientation, which must not change until it is done.
  PageWalk walk(context, builder, format.get());
  std::int64_t position = 0;
  for (const auto& [index, ordinal] : ordinals) {
    // Set before the pages are drawn, since RasterPages puts it into its renditions.
    context.currentSpreadOrdinal = ordinal;
    const WideString pageName = document.GetPageName(FirstPageOfSpread(document, index));
    progress.SetTaskText(host::Translate(u"kBrodProgress_SpreadNumberStr", {pageName}));
    progress.SetPosition(++position);
    BROD_TRY(walk.ExportSpread(document.GetSpreads()[static_cast<std::size_t>(index)]));
  }

  // Reached only when every page has succeeded.
  CopyDocumentMetadata(context, document);
  return NotifyEndDocument(context, document);
}

}  // namespace brod
