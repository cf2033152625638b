/*
 * Carries the overlays of a document from recognition to delivery. Opening a page starts an empty
 * page state, each drawn item is then gathered into it and answered with draw or handled, and
 * closing the page turns the records into descriptions for the creator. State has three lifetimes:
 * the export's (names, registry, asset generator), the document's context for one orientation, and
 * the page's. Two sets of temporary changes run alongside, one for the visible layer and one for
 * reset states, and both are undone even when a render breaks off.
 */
#include "native/provider/native_setup_provider.h"

#include "native/asset_files.h"
#include "native/overlay_dictionaries.h"
#include "native/provider/button_targets.h"
#include "native/provider/pdf_asset_generator.h"
#include "native/provider/unique_names.h"
#include "shared/configuration_file.h"
#include "shared/error_codes.h"
#include "shared/exported_pages.h"
#include "shared/file_names.h"
#include "shared/temporary_names.h"

namespace brod {
namespace {

constexpr double kLargestThumbnailScale = 10;

void ApplyGenerationSettings(NativeOverlayContext& context, bool hasPdfAssets) {
  const ConfigurationFile settings = LoadVellumGenerationSettings();
  context.useAltTextForAutomation =
      settings.GetBool(u"QLMInternal_UseAltTextForAutomation").value_or(false);

  const double scale = settings.GetDouble(u"PDFOverlayThumbnailScale").value_or(0);
  // Accepts a scale above zero and up to 10, give or take the tolerance. An absent setting reads
  // as 0 and so, like -1 or 12, leaves the context's own value in place.
  if (hasPdfAssets && scale > kTolerance && scale <= kLargestThumbnailScale + kTolerance) {
    context.pdfOverlayThumbnailScale = scale;
  }
}

}  // namespace

ErrorCode BrodNativeOverlaySetupProvider::BeginExport() {
  if (const auto data = Query<IQLM_InternalSetupProviderData>(this)) export_.options = data->Get();
  // The pass rules are derived from the options, so the options have to be read first.
  export_.passes = PassControl(export_.options);
  return kSuccess;
}

void BrodNativeOverlaySetupProvider::EndExport(bool /*success*/) {
  // Drops the export state, and with it this object's hold on the generator, before giving up the
  // folder that the generator writes to. A gathering ends without the second step.
  EndGatherOverlays();
  pdfTempFolder_ = {};
}

void BrodNativeOverlaySetupProvider::EndGatherOverlays() {
  // After a failed render, nothing has ended its page.
  resetSequence_.Undo();
  // Taken back after the resets, in the reverse of the order in which they were made. Each set
  // restores the modified mark it found at its first change, and the resets may have found the one
  // left by showing the layer; the layer's set must therefore have the last word.
  layerSequence_.Undo();
  export_ = {};
  page_ = {};
  ReleaseTempResourceFolder();
}

ErrorCode BrodNativeOverlaySetupProvider::BeginDocument(IDocument& document,
                                                        Orientation orientation,
                                                        const ArticleExportOptions& options) {
  page_ = {};
  // Names start afresh for this orientation only. The registry, the pending lists and the media
  // cache carry on through the export.
  export_.names[orientation].clear();

  if (options.NarrowDimension == 0 || options.WideDimension == 0) return kInvalidArgumentErr;
  const auto formatVersion = ViewerToFormatVersion(export_.options.TargetViewerVersion);
  if (!formatVersion) return kUnknownViewerVersionErr;

  // With a narrow side of 768 and a wide side of 1024, portrait gives 768 by 1024 and landscape
  // 1024 by 768.
  const bool isPortrait = orientation == Orientation::kPortrait;
  context_ = {
      .orientation = orientation,
      .articleWidth = isPortrait ? options.NarrowDimension : options.WideDimension,
      .articleHeight = isPortrait ? options.WideDimension : options.NarrowDimension,
      .assetsLocation = options.LocationForGeneratedAssets,
      .documentBaseName = GetDocumentBaseName(options.ContentStackID, document.GetName()),
      .imageResolution = GetConfiguredImageResolution(),
      .targetViewerVersion = export_.options.TargetViewerVersion,
      .formatVersion = *formatVersion,
      .exportedPages = GetExportedPageIndices(document, options, orientation),
  };
  const bool hasPdfAssets =
      options.AssetFormat == AssetFormat::kPdf && *formatVersion >= kFormatVersion23;
  // This and the next call must follow the assignment of the context, which puts each field that
  // it does not name back to its default.
  if (hasPdfAssets) PrepareForPdfAssets(options.LocationForGeneratedAssets);
  ApplyGenerationSettings(context_, hasPdfAssets);
  return kSuccess;
}

void BrodNativeOverlaySetupProvider::PrepareForPdfAssets(const LXFile& assetsLocation) {
  // Set anew for each orientation, because the context has just been replaced; that is why these
  // lines stand before the early return for an existing generator.
  context_.includeAlternateAssets = export_.options.IncludeAlternateOverlayAssets;
  context_.pdfOverlayImageResolution = export_.options.ResolutionForPDFOverlayImages;
  // One generator numbers the files of both orientations.
  if (export_.assetGenerator) return;

  // A folder that is still there from an earlier gathering is used again.
  if (!assetsLocation.HasPath() && !pdfTempFolder_.Path().Exists()) {
    pdfTempFolder_ = TemporaryPath::NewFolder(kPdfAssetFolderPrefix);
  }
  export_.assetGenerator = std::make_shared<PDFAssetGenerator>(
      assetsLocation.HasPath() ? assetsLocation : pdfTempFolder_.Path(),
      export_.options.TargetViewerVersion, export_.options.ShowProgressBar);
}

ErrorCode BrodNativeOverlaySetupProvider::OpenPage(IDocument& /*document*/, UIDRef page,
                                                   int pageIndex, OverlayCreator* /*creator*/) {
  page_ = PageOverlays(page, static_cast<std::uint32_t>(pageIndex));
  return kSuccess;
}

ErrorCode BrodNativeOverlaySetupProvider::ClosePage(IDocument& /*document*/, UIDRef page,
                                                    int pageIndex, OverlayCreator* creator) {
  // Covers each way out, including a null creator and a failed build, so the layer does not stay
  // visible after its page.
  const ScopeExit hideLayer([this] { layerSequence_.Undo(); });
  if (!creator) return kSuccess;

  const RecordList records = page_.CompleteRecords();
  DropActionsWithoutTarget(page, records);
  // Naming precedes the build, which takes this orientation's map out of the same set of names.
  AssignUniqueNames(records, context_.orientation, export_.names);

  const PageBuild build{
      .page = page,
      .pageIndex = static_cast<std::uint32_t>(pageIndex),
      .creator = *creator,
      .nameMap = export_.names[context_.orientation],
      .registry = export_.registry,
      .pendingLists = &export_.pendingLists,
      .mediaCache = export_.mediaCache,
  };
  std::vector<ObjectPtr> descriptions;
  BROD_TRY(BuildOverlayDictionaries(build, records, descriptions));
  // Buttons may refer to other overlays of the page, so targets are resolved once all descriptions
  // exist and before the first is handed over. A failed build thus delivers nothing, whereas a
  // failure in the creator leaves the earlier overlays delivered.
  ResolveButtonTargets(descriptions, export_.registry);
  for (const ObjectPtr& description : descriptions) BROD_TRY(creator->CreateOverlay(description));
  return kSuccess;
}

// A page state made here has gathered nothing, and that makes classification parse each item on
// the spot. For the page that is open the state is kept, so its records last from one render to
// the next.
ErrorCode BrodNativeOverlaySetupProvider::BeginPageDraw(IDocument& /*document*/, UIDRef page,
                                                        DrawPass /*pass*/) {
  // The table of contents draws a page without opening it.
  if (page != page_.Page()) page_ = PageOverlays(page, 0);
  return kSuccess;
}

ErrorCode BrodNativeOverlaySetupProvider::EndPageDraw(IDocument& /*document*/, UIDRef /*page*/,
                                                      DrawPass /*pass*/) {
  resetSequence_.Undo();
  return kSuccess;
}

SetupAnswer BrodNativeOverlaySetupProvider::SetupOverlay(UIDRef item, DrawPass pass,
                                                         OverlayCreator* /*creator*/) {
  if (pass == DrawPass::kDiscovery) return SetupAnswer::kDraw;
  const bool gathers = pass == DrawPass::kAsset || pass == DrawPass::kPdf;
  // Has to come before the classification, which looks the item up among the gathered records.
  if (gathers) Gather(item);

  const OverlayKind kind = page_.ClassifyPageItem(item, context_);
  // The small images show the content of containers, which the page itself leaves to the viewer.
  if (!gathers && kind == OverlayKind::kNone) return SetupAnswer::kDraw;
  // Asked before the reset, since an item that is not drawn needs no change to the document.
  if (export_.passes.IsKindSuppressedInPass(kind, pass, item, page_)) return SetupAnswer::kHandled;
  if (export_.passes.ResetsKindInPass(kind, pass)) ResetToTopState(item, resetSequence_);
  return SetupAnswer::kDraw;
}

SetupAnswer BrodNativeOverlaySetupProvider::SetupOverlayWithContext(UIDRef item, DrawPass /*pass*/,
                                                                    OverlayCreator* /*creator*/) {
  Gather(item);
  const OverlayKind kind = page_.ClassifyPageItem(item, context_);
  // The pass rules have no case of their own for discovery, so the asset settings decide here,
  // whatever pass the caller names.
  return export_.passes.IsKindSuppressedInPass(kind, DrawPass::kDiscovery, item, page_)
             ? SetupAnswer::kHandled
             : SetupAnswer::kDraw;
}

void BrodNativeOverlaySetupProvider::Gather(UIDRef item) {
  // Comes first so that the layer is visible before anything on it is gathered. Once it is,
  // further calls change nothing.
  page_.ScrollLayer().Show(layerSequence_);
  const RecordPtr record = page_.GatherPageItemOverlays(item, context_, export_.assetGenerator);

  const bool leavesArticle = record && (record->subtype == NativeSubtype::kUrlButtonLink ||
                                        record->subtype == NativeSubtype::kFileButtonLink);
  // Such a button may be classified by another kind than hyperlink, so the hyperlink setting is
  // applied to it here. The record has been made by then, from the state that the item was in.
  if (leavesArticle && export_.passes.ResetsKindInPass(OverlayKind::kHyperlink, DrawPass::kAsset)) {
    ResetToTopState(item, resetSequence_);
  }
}

}  // namespace brod
