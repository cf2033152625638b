#pragma once

#include "export/publication/vellum_job.h"

namespace brod {

/// What a job and its articles agree on.
struct ArticleCheckResult {
  OrientationCode orientation = OrientationCode::kOpen;
  TargetDimensions targetDimensions;
  /// The highest among the articles.
  VersionTriple formatVersion;
  VersionTriple targetViewerVersion;
};

/// A publication needs a "magazineTitle" and a "vellumNumber".
ErrorCode ValidateVellumMetadata(const VellumJob& job);

/// Fills the job's article entries, and checks that they fit each other and the job's settings: one
/// orientation, distinct and legal IDs, and a screen size in common.
ErrorCode ValidateArticles(VellumJob& job, ArticleCheckResult& result);

}  // namespace brod
