#include "export/driver/export_driver.h"

#include "export/driver/article_metadata.h"
#include "export/driver/article_packaging.h"
#include "export/driver/asset_names.h"
#include "export/driver/html_export.h"
#include "export/driver/link_optimizer.h"
#include "export/driver/page_raster.h"
#include "export/driver/provider_calls.h"
#include "export/driver/spread_export.h"
#include "export/driver/validation.h"
#include "export/package/folder_output.h"
#include "export/package/property_list.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/folder_hold.h"
#include "host/progress.h"
#include "host/translation.h"
#include "rendering/raster_images.h"
#include "shared/error_codes.h"
#include "shared/export_usage.h"
#include "shared/file_names.h"
#include "shared/temporary_names.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

/// Of the progress bar: those of every run, and those that each document adds.
constexpr int kCommonTasks = 2;
constexpr int kTasksPerDocument = 2;

constexpr PerOrientation<WideView> kDocumentTaskTexts{u"kBrodProgress_ProcessingPortraitDoc",
                                                      u"kBrodProgress_ProcessingLandscapeDoc"};

constexpr PixelSize kHighDensityPortrait{1536, 2048};

/// The oldest viewers cannot scroll through a tall PDF page, so they get images of it.
AssetFormat FormatThatTheViewerShows(const ArticleExportRequest& request,
                                     const ArticleImageSizes& sizes) {
  const ArticleExportOptions& options = request.options;
  if (options.AssetFormat != AssetFormat::kPdf || options.TargetViewerVersion >= kViewerVersion23) {
    return options.AssetFormat;
  }
  for (const Orientation orientation : kOrientations) {
    const IDocument* document = request.documents[orientation];
    if (document && ScrollsSmoothly(options.SmoothScrolling, orientation) &&
        IsTallSmoothScrollingPage(*document, options.Layout(orientation),
                                  sizes[orientation].page)) {
      return sizes.portrait.page == kHighDensityPortrait ? AssetFormat::kPng : AssetFormat::kAuto;
    }
  }
  return AssetFormat::kPdf;
}

bool HasDifferentLayouts(const ArticleExportRequest& request) {
  const ArticleExportOptions& options = request.options;
  return request.documents.landscape && request.documents.landscape == request.documents.portrait &&
         (options.AssetFormat == AssetFormat::kHtml ||
          options.PortraitLayout != options.LandscapeLayout);
}

/// The orientation whose document names the article and stands for it in a table of contents.
Orientation LeadingOrientation(const ArticleExportRequest& request) {
  return request.documents.portrait ? Orientation::kPortrait : Orientation::kLandscape;
}

ProgressBar OpenProgressBar(const ArticleExportContext& context, WideView title) {
  const ArticleExportRequest& request = *context.request;
  int tasks = kCommonTasks;
  if (request.documents.portrait) tasks += kTasksPerDocument;
  if (request.documents.landscape && !OneFileServesBothOrientations(context)) {
    tasks += kTasksPerDocument;
  }

  ProgressBar progress(title, tasks, request.options.ShowProgressBar);
  progress.DoTask({});
  return progress;
}

/// Walks the spreads of the portrait and then of the landscape document.
ErrorCode ProcessDocuments(ArticleExportContext& context, SDKOverlayBuilder& builder,
                           SpreadWork work, ProgressBar& progress) {
  const ArticleExportOptions& options = context.request->options;
  for (const Orientation orientation : kOrientations) {
    IDocument* document = context.request->documents[orientation];
    if (!document) continue;
    progress.DoTask(kDocumentTaskTexts[orientation]);
    context.currentOrientation = orientation;
    BROD_TRY(ExportDocumentSpreads(context, *document, builder, work,
                                   GetExportedSpreadList(*document, options, orientation)));
  }
  return kSuccess;
}

/// One HTML file for each document, even when it serves both orientations.
ErrorCode ExportHtmlDocuments(ArticleExportContext& context, ProgressBar& progress) {
  const auto& documents = context.request->documents;
  const bool sameDocument = documents.portrait == documents.landscape;
  for (const Orientation orientation : kOrientations) {
    if (!documents[orientation]) continue;
    progress.DoTask(u"kBrodProgress_ProcessingDocument");
    context.currentOrientation = orientation;
    BROD_TRY(ExportDocumentToHtml(context, *documents[orientation], sameDocument));
    if (sameDocument) break;
  }
  return kSuccess;
}

/// Fills the context's assets and overlays.
ErrorCode ExportDocuments(ArticleExportContext& context, ProgressBar& progress) {
  if (context.request->options.AssetFormat == AssetFormat::kHtml) {
    return ExportHtmlDocuments(context, progress);
  }
  SDKOverlayBuilder builder;
  BROD_TRY(ProcessDocuments(context, builder, SpreadWork::kExport, progress));
  context.overlays = builder.GetSortedOverlays();
  return kSuccess;
}

ErrorCode ProvideTocImage(ArticleExportContext& context) {
  const ArticleExportRequest& request = *context.request;
  context.tocImageFile = request.options.TOCImageFile;
  if (context.tocImageFile.HasPath()) return kSuccess;

  const Orientation orientation = LeadingOrientation(request);
  const UIDRef page =
      FirstLayoutPage(*request.documents[orientation], request.options.Layout(orientation));
  if (!page) return kNoPageForTocErr;
  const PageRender render{page, DrawPass::kTableOfContents, context.imageSizes[orientation].toc,
                          TallImageMode::kFill};
  std::vector<LXFile> files;
  BROD_TRY(RenderPageRaster(context, render, &files));
  context.tocImageFile = files.front();
  return kSuccess;
}

/// Settles all that the packager reads, beside the assets and the overlays.
ErrorCode DescribeArticle(ArticleExportContext& context) {
  const auto& [portrait, landscape] = context.request->documents;
  const ArticleExportOptions& options = context.request->options;
  context.orientationMode = OrientationModeFor(portrait != nullptr, landscape != nullptr);
  DeriveMediaFlags(context.metadata, context.overlays);
  context.lastUpdated = NewestInputTime(context);
  context.smoothScrolling = options.SmoothScrolling;
  context.isFlattened = options.IsFlattened;
  context.alwaysDisplayOverlays = options.AlwaysDisplayOverlays;
  context.articleSize = {.wide = options.WideDimension, .narrow = options.NarrowDimension};
  context.overlayResourceFile = options.OverlayResourceFile;
  return SetTargetViewer(context, options.TargetViewerVersion);
}

/// All of an export that comes before the providers hear of its end.
ErrorCode BuildArticle(ArticleExportContext& context, ProgressBar& progress) {
  const ArticleExportRequest& request = *context.request;
  const ArticleExportOptions& options = request.options;
  BROD_TRY(CallSetupProviders(context.setupProviders, &IBroadsheetSetupProvider::BeginExport));
  const LinkOptimizer localLinks(request.documents, options);

  AdoptRequestMetadata(context);
  BROD_TRY(ExportDocuments(context, progress));
  if (options.TargetViewerVersion < kFirstArticleViewerVersion) BROD_TRY(ProvideTocImage(context));

  progress.DoTask(u"kBrodProgress_PackagingVellum");
  BROD_TRY(DescribeArticle(context));
  if (context.result && context.result->ObfuscateFonts && !context.result->Fonts.empty()) {
    BROD_TRY(WriteEncryptionManifest(context, context.result->Fonts));
  }
  std::optional<PackageCompanion> partsList;
  if (options.OutputPlistFile.HasPath()) {
    partsList =
        PackageCompanion{options.OutputPlistFile,
                         [&](const PackageDrafts& drafts, std::optional<ReplacementFile>& draft) {
                           return DraftPartsPlist(request.outputFile, options, drafts, draft);
                         }};
  }
  return PackageArticle({.context = context,
                         .outputFile = request.outputFile,
                         .assetRoot = context.workFolder,
                         .keptAssets = context.keptAssetsFolder,
                         .outputToDirectory = options.OutputToDirectory,
                         .showProgress = options.ShowProgressBar,
                         .providerPluginIDs = context.providerPluginIDs,
                         .companion = partsList});
}

/// What can be known of the outputs' places before a page is drawn: a folder export's folder can
/// be made or written into, and a package's folder is there.
ErrorCode CheckOutputPlaces(const ArticleExportRequest& request) {
  const ArticleExportOptions& options = request.options;
  const LXFile& output = request.outputFile;
  // An input in the folder's place was named as such before.
  if (options.OutputToDirectory) return CheckOutputFolder(output);
  for (const LXFile& package : {output, options.OverlayResourceFile}) {
    const int reason = package.HasPath() ? package.Parent().FolderWriteError() : 0;
    if (reason == 0) continue;
    ErrorUtils::NoteSystemReason(package.Parent(), reason);
    return kCannotCreatePackageErr;
  }
  return kSuccess;
}

ErrorCode RunExport(ArticleExportContext& context) {
  const ArticleExportRequest& request = *context.request;
  BROD_TRY(CheckRequestOutputs(request));
  BROD_TRY(ValidateDocuments(request));
  BROD_TRY(CheckPartsPlistOutput(request.outputFile, request.options));
  BROD_TRY(CheckOutputPlaces(request));
  context.differentLayouts = HasDifferentLayouts(request);
  BROD_TRY(CollectSetupProviders(context, request.options));

  ProgressBar progress = OpenProgressBar(context, u"kBrodProgress_ExportingVellum");
  context.articleName = GetDocumentBaseName(
      request.options.ContentStackID, request.documents[LeadingOrientation(request)]->GetName());
  const ErrorCode code = CatchGraphicsErrors([&] { return BuildArticle(context, progress); });
  for (const auto& provider : context.setupProviders) provider->EndExport(code == kSuccess);
  return code;
}

ErrorCode RunGatherOverlays(ArticleExportContext& context, OverlayList& overlays) {
  ProgressBar progress = OpenProgressBar(context, u"kBrodProgress_GatheringOverlays");
  const ScopeExit endGathering([&] {
    for (const auto& provider : context.setupProviders) provider->EndGatherOverlays();
  });
  BROD_TRY(CollectSetupProviders(context, context.request->options));
  BROD_TRY(
      CallSetupProviders(context.setupProviders, &IBroadsheetSetupProvider::BeginGatherOverlays));

  SDKOverlayBuilder builder;
  BROD_TRY(ProcessDocuments(context, builder, SpreadWork::kGatherOnly, progress));
  progress.DoTask(u"kBrodProgress_ProcessingOverlays");
  overlays = builder.GetSortedOverlays();
  return kSuccess;
}

/// Gives the export a work folder of its own, in which a folder is the providers' place for
/// generated assets. When the options name an existing folder for them, it is held for the export,
/// which waits while another holds it, and the assets are copied there at the end.
ErrorCode TakeWorkFolder(ArticleExportRequest& request, ArticleExportContext& context,
                         FolderHold& hold) {
  const LXFile kept = request.options.LocationForGeneratedAssets;
  // Assets that went nowhere would be lost unseen: a folder that is not there is refused.
  if (kept.HasPath() && !host::RequireFolder(kept)) return kInvalidArgumentErr;
  if (kept.HasPath()) {
    BROD_TRY(hold.Take(kept, host::Translate(u"kBrod_WaitingForAssetFolder", {kept.Path()})));
    context.keptAssetsFolder = kept;
  }
  // The folder's name is in the package's paths of generated overlay files, so it is one that the
  // next export gives them again.
  WideString name = kept.IsFolder() ? kept.Canonical().Name() : WideString();
  if (name.empty()) name = kResourceFolderPrefix;
  context.tempFolder = MakeUniqueTempFolder();
  const LXFile folder = context.tempFolder.Path() / name;
  if (!context.tempFolder || !host::Files().CreateFolder(folder)) return kCannotWriteFileErr;
  request.options.LocationForGeneratedAssets = folder;
  return kSuccess;
}

ArticleImageSizes ImageSizesFor(const ArticleExportOptions& options) {
  return ComputeArticleImageSizes(options.NarrowDimension, options.WideDimension);
}

}  // namespace

ErrorCode ExportArticlePackage(IDocument* portrait, IDocument* landscape, const LXFile& outputFile,
                               const ArticleExportOptions& options, const Metadata* metadata,
                               ArticleExportResult* result) {
  ArticleExportRequest request{{portrait, landscape}, outputFile, options, metadata};
  ArticleExportContext context(ImageSizesFor(options));
  request.options.AssetFormat = FormatThatTheViewerShows(request, context.imageSizes);
  context.request = &request;
  context.result = result;

  FolderHold keptAssets;
  ErrorCode code = TakeWorkFolder(request, context, keptAssets);
  if (code == kSuccess) code = RunExport(context);
  LogExportUsage(std::string("Default:").append(ImageFormatName(options.AssetFormat)));
  return code;
}

ErrorCode GatherOverlays(IDocument* portrait, IDocument* landscape,
                         const ArticleExportOptions& options, OverlayList& overlays) {
  if (!portrait && !landscape) return kFailure;
  overlays.clear();
  ArticleExportRequest request{.documents = {portrait, landscape}, .options = options};
  ArticleExportContext context(ImageSizesFor(options));
  context.request = &request;
  // Gathering keeps nothing, so it writes nothing into a folder that the options name.
  FolderHold unused;
  request.options.LocationForGeneratedAssets = {};
  BROD_TRY(TakeWorkFolder(request, context, unused));
  return CatchGraphicsErrors([&] { return RunGatherOverlays(context, overlays); });
}

}  // namespace brod
