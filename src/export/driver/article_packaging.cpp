/*
 * Prepares the folders, the versions and the orientation mode that packaging an article needs.
 */
#include "export/driver/article_packaging.h"

#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {

// The job is a copy, so the folders set here do not show in the caller's. The temporary folder has
// to live until Package returns, as its files lie there.
ErrorCode PackageArticle(ArticlePackager job) {
  // The packager's documents never land among the assets, where a failed export would leave them.
  const TemporaryPath ownFolder = MakeUniqueTempFolder();
  if (!ownFolder) return kCannotWriteFileErr;
  job.workFolder = ownFolder.Path();
  if (!job.assetRoot.HasPath()) job.assetRoot = job.workFolder;
  return Package(job);
}

ErrorCode SetTargetViewer(ArticleExportContext& context, const VersionTriple& viewer) {
  // Looked up before anything is written, so that an unknown viewer leaves both versions in the
  // context as they were.
  const std::optional<VersionTriple> format = ViewerToFormatVersion(viewer);
  if (!format) return kUnknownViewerVersionErr;
  context.targetViewerVersion = viewer;
  context.formatVersion = *format;
  return kSuccess;
}

OrientationMode OrientationModeFor(bool hasPortrait, bool hasLandscape) {
  if (hasPortrait == hasLandscape) return OrientationMode::kBoth;
  return hasPortrait ? OrientationMode::kPortraitOnly : OrientationMode::kLandscapeOnly;
}

}  // namespace brod
