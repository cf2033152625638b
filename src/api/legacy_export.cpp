/*
 * Exports articles in the legacy format by limiting the target viewer version first.
 */
#include "api/legacy_export.h"

#include <algorithm>

#include "export/driver/export_driver.h"
#include "shared/export_result.h"

namespace brod {

ErrorCode ExportLegacyArticle(IDocument* portrait, IDocument* landscape,
                              ArticleExportOptions options, const Metadata* metadata,
                              const LXFile& outputFile) {
  // An older target stays as it is. The options are a copy, so the caller's keep their version.
  options.TargetViewerVersion = std::min(options.TargetViewerVersion, kNewestLegacyViewerVersion);
  ArticleExportResult result;
  return ExportArticlePackage(portrait, landscape, outputFile, options, metadata, &result);
}

}  // namespace brod
