#pragma once

#include "export/package/packager.h"

namespace brod {

/// Runs the job in a temporary work folder of its own, which goes when it ends; the job's asset
/// root is that folder unless it names one. `kCannotWriteFileErr` when the folder cannot be made.
ErrorCode PackageArticle(ArticlePackager job);

/// Sets the context's target viewer, and the package format that goes with it.
/// `kUnknownViewerVersionErr` when there is none.
ErrorCode SetTargetViewer(ArticleExportContext& context, const VersionTriple& viewer);

/// The mode of an article that has pages of those orientations. With neither, it is "both".
OrientationMode OrientationModeFor(bool hasPortrait, bool hasLandscape);

}  // namespace brod
