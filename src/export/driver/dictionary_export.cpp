/*
 * Turns a dictionary that describes finished page assets into an article package. One
 * ArticleExportContext carries the data: ReadRequest passes it through the readers, which fill it
 * piece by piece, and PackageArticle then packages what it holds. An error from a reader ends the
 * run before packaging starts. Assets and metadata are required and the other parts may be absent,
 * but a present value that cannot be used is mostly refused rather than skipped.
 */
#include "export/driver/dictionary_export.h"

#include "export/driver/article_metadata.h"
#include "export/driver/article_packaging.h"
#include "export/driver/asset_entries.h"
#include "host/file_system.h"
#include "host/progress.h"
#include "overlays/overlay_builder.h"
#include "shared/error_codes.h"
#include "shared/export_usage.h"

namespace brod {
namespace {

constexpr int kTaskCount = 7;

// Null has no type, so a missing value fails this test. Readers of optional parts therefore test
// for null first.
bool HasType(const ObjectPtr& value, ObjectType type) { return value && value->GetType() == type; }

ErrorCode ReadAssets(const ObjectPtr& entries, ArticleExportContext& context) {
  if (!HasType(entries, ObjectType::kArray)) return kInvalidArgumentErr;
  for (const ObjectPtr& entry : GetArrayElements(entries)) {
    Asset asset;
    BROD_TRY(ReadAssetEntry(entry, asset));
    BROD_TRY(context.AddAsset(std::move(asset)));
  }
  // The mode follows from the extents of the assets just added, so this has to come after the
  // loop. With portrait assets alone, the landscape extents stay at zero and the second argument
  // is false.
  context.orientationMode = OrientationModeFor(context.PortraitExtents() != PixelSize{},
                                               context.LandscapeExtents() != PixelSize{});
  return kSuccess;
}

ErrorCode ReadMetadata(const ObjectPtr& entries, ArticleExportContext& context) {
  if (!HasType(entries, ObjectType::kDictionary)) return kInvalidArgumentErr;
  // Values gather in a local object first, so a value that is neither text nor a flag fails the
  // request before the context's metadata is touched.
  Metadata metadata;
  for (const WideString& key : entries->GetKeys()) {
    if (const auto text = GetDictString(entries, key)) {
      metadata.SetValue(key, *text);
    } else if (const auto flag = GetDictBool(entries, key)) {
      metadata.SetBoolean(key, *flag);
    } else {
      return kInvalidArgumentErr;
    }
  }
  SetContextMetadata(context, metadata);
  return kSuccess;
}

ErrorCode ReadOverlays(const ObjectPtr& descriptions, ArticleExportContext& context) {
  // A missing list is fine and means no overlays, whereas a value of another type is an error.
  if (descriptions && !HasType(descriptions, ObjectType::kArray)) return kInvalidArgumentErr;
  SDKOverlayBuilder builder;
  for (const ObjectPtr& description : GetArrayElements(descriptions)) {
    // A null element fails the export here and does not reach the builder.
    BROD_TRY(description ? builder.CreateOverlay(description) : kFailure);
  }
  context.overlays = builder.GetSortedOverlays();
  return kSuccess;
}

ErrorCode ReadDependencies(const ObjectPtr& entries, ArticleExportContext& context) {
  if (entries && !HasType(entries, ObjectType::kArray)) return kInvalidArgumentErr;
  for (const ObjectPtr& entry : GetArrayElements(entries)) {
    // The entry is read straight into its place in the list. One that fails stays there
    // unfinished, but the error stops the export before the packager sees it.
    BROD_TRY(ReadDependencyEntry(entry, context.assetDependencies.emplace_back()));
  }
  return kSuccess;
}

ErrorCode ReadTocImage(const ObjectPtr& request, ArticleExportContext& context) {
  const LXFile file = GetDictFile(request, u"tocImage").value_or(LXFile());
  // A path with no file behind it counts as no image. A file that does exist must pass
  // CheckTocImage, or the export fails.
  if (!file.Exists()) return kSuccess;
  context.tocImageFile = file;
  return CheckTocImage(file);
}

ErrorCode ReadArticleSize(const ObjectPtr& request, ArticleExportContext& context) {
  // Both spellings of the keys are accepted, and the plural is looked up when the singular gives
  // no number.
  std::optional<std::int32_t> narrow = GetDictInt(request, u"narrowdimension");
  if (!narrow) narrow = GetDictInt(request, u"narrowdimensions");
  std::optional<std::int32_t> wide = GetDictInt(request, u"widedimension");
  if (!wide) wide = GetDictInt(request, u"widedimensions");
  // One dimension alone is ignored, even a negative one, and the context keeps the size it had.
  if (!narrow || !wide) return kSuccess;

  // The sign is tested before the casts, because -1 would turn into 4294967295 as an unsigned
  // number. Zero passes.
  if (*narrow < 0) return kInvalidNarrowDimensionErr;
  if (*wide < 0) return kInvalidWideDimensionErr;
  context.articleSize = {.wide = static_cast<std::uint32_t>(*wide),
                         .narrow = static_cast<std::uint32_t>(*narrow)};
  return kSuccess;
}

ErrorCode ReadSmoothScrolling(const ObjectPtr& request, ArticleExportContext& context) {
  const std::optional<WideString> word = GetDictString(request, u"smoothScrollingBehavior");
  // No word keeps the context's setting, but an unknown word is an error and does not fall back to
  // it.
  if (!word) return kSuccess;
  const std::optional<SmoothScrolling> setting = ParseSmoothScrollingWord(*word);
  if (!setting) return kInvalidSmoothScrollingErr;
  context.smoothScrolling = *setting;
  return kSuccess;
}

ErrorCode ReadWorkFolder(const ObjectPtr& request, ArticleExportContext& context) {
  constexpr WideView kKey = u"locationforgeneratedassets";
  std::optional<LXFile> folder = GetDictFile(request, kKey);
  // The folder may be given as a file object or as a path in text, and the text wins when both can
  // be read.
  if (const auto path = GetDictString(request, kKey)) folder = LXFile(*path);
  if (!folder) return kSuccess;
  context.workFolder = *folder;
  return host::RequireFolder(*folder) ? kSuccess : kInvalidArgumentErr;
}

ErrorCode ReadTargetViewer(const ObjectPtr& request, ArticleExportContext& context) {
  const std::optional<WideString> text = GetDictString(request, u"targetviewerversion");
  // Without a version the newest legacy viewer is assumed, which is also the highest version
  // accepted here. A version that comes out as all zeros is refused as invalid.
  const VersionTriple viewer = text ? ParseVersionTriple(*text) : kNewestLegacyViewerVersion;
  if (viewer == VersionTriple{}) return kInvalidVersionErr;
  if (viewer > kNewestLegacyViewerVersion) return kUnknownViewerVersionErr;
  return SetTargetViewer(context, viewer);
}

ErrorCode ReadRequest(const ObjectPtr& request, ArticleExportContext& context,
                      ProgressBar& progress) {
  if (!ReadDictValue(request, u"contentStackID", context.articleName) ||
      context.articleName.empty()) {
    return kInvalidContentStackIDErr;
  }
  progress.DoTask(u"kBrodProgress_ProcessingAssets");
  BROD_TRY(ReadAssets(GetDictValue(request, u"assets"), context));
  progress.DoTask(u"kBrodProgress_ProcessingMetadata");
  BROD_TRY(ReadMetadata(GetDictValue(request, u"metadata"), context));
  progress.DoTask(u"kBrodProgress_ProcessingOverlays");
  BROD_TRY(ReadOverlays(GetDictValue(request, u"overlays"), context));
  // The flags draw on both the metadata and the overlays, so both must have been read by now.
  DeriveMediaFlags(context.metadata, context.overlays);
  progress.DoTask(u"kBrodProgress_ProcessingAssetDep");
  BROD_TRY(ReadDependencies(GetDictValue(request, u"assetDependencies"), context));

  BROD_TRY(ReadTocImage(request, context));
  BROD_TRY(ReadArticleSize(request, context));
  BROD_TRY(ReadSmoothScrolling(request, context));
  BROD_TRY(ReadWorkFolder(request, context));
  return ReadTargetViewer(request, context);
}

}  // namespace

ErrorCode ExportFromDictionary(const ObjectPtr& request, const LXFile& outputFile) {
  const bool showProgress = GetDictBool(request, u"showprogressbar").value_or(false);
  ProgressBar progress(u"kBrodProgress_ExportingVellum", kTaskCount, showProgress);
  progress.DoTask({});
  // Runs on each way out of the function, so failed exports are logged as well.
  const ScopeExit logUsage([] { LogExportUsage("Custom:html"); });

  // The image sizes stay empty because no page is drawn on this path.
  ArticleExportContext context(ArticleImageSizes{});
  BROD_TRY(ReadRequest(request, context, progress));
  progress.DoTask(u"kBrodProgress_PackagingVellum");
  return PackageArticle({.context = context,
                         .outputFile = outputFile,
                         .assetRoot = context.workFolder,
                         .showProgress = showProgress});
}

}  // namespace brod
