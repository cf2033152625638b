#include "export/driver/article_packaging.h"

#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {

ErrorCode PackageArticle(ArticlePackager job) {
  TemporaryPath ownFolder;
  if (!job.workFolder.Exists()) {
    ownFolder = MakeUniqueTempFolder();
    if (!ownFolder) return kCannotWriteFileErr;
    job.workFolder = ownFolder.Path();
  }
  return Package(job);
}

ErrorCode SetTargetViewer(ArticleExportContext& context, const VersionTriple& viewer) {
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
