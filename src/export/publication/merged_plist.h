#pragma once

#include "export/publication/vellum_job.h"

namespace brod {

/// "Vellum.plist", beside the manifest.
LXFile MergedPlistFile(const LXFile& manifestFile);

/// Lists the publication's downloadable parts with their sizes and digests: the manifest, the
/// articles as `articleFiles` holds them (one for each, in the job's order), and those extra
/// folders that have a part file in `outputFolder`. The job must have passed both checks.
/// `kCannotWritePropertyListErr` also for a part that viewers could not unzip.
ErrorCode WriteMergedPlist(const LXFile& manifestFile, const VellumJob& job,
                           const std::vector<LXFile>& articleFiles, const LXFile& outputFolder);

}  // namespace brod
