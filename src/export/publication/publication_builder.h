#pragma once

// The three forms of a publication. Each build fills the job's article entries, and can be
// cancelled before each article. A package, or a folder's files, replace earlier ones only on
// success. None replaces an article of the job, a file of its extra folders or a file that the
// session reads: that is `kOutputIsInput`, before anything is written.

#include "export/publication/vellum_job.h"

namespace brod {

/// One package that holds copies of the article packages, with their links rewritten, and copies of
/// the extra folders. The job's article files are only read.
ErrorCode BuildVellumJobPackage(VellumJob& job, const LXFile& outputFile);

/// A folder with copies of the article packages, with their links rewritten, and a package for each
/// extra folder. The publication is assembled in a folder of the run's own and then written into
/// `outputFolder` as an article folder is (`WriteArticleFolder`), so it replaces and removes only
/// what earlier builds wrote there, and a failure leaves the folder as it was. `manifestFile` lies
/// in it. An article that lies in the folder already is its own copy and stays as it is; when one
/// of its links would change, that is `kOutputIsInput`, naming it.
ErrorCode BuildVellumJobDirectory(VellumJob& job, const LXFile& manifestFile,
                                  const LXFile& outputFolder);

/// One package that holds each article unpacked in a folder named by its ID, and copies of the
/// extra folders. The job's article files are left alone.
ErrorCode BuildVellumJobDirectoryPackage(VellumJob& job, const LXFile& outputFile);

}  // namespace brod
