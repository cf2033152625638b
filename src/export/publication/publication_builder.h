#pragma once

// The three forms of a publication. Each build fills the job's article entries, and can be
// cancelled before each article. A package replaces an earlier one only on success. None replaces
// an article of the job, a file of its extra folders or a file that the session reads: that is
// `kOutputIsInput`, before anything is written.

#include "export/publication/vellum_job.h"

namespace brod {

/// One package that holds the article packages and copies of the extra folders. Links are rewritten
/// in the job's own article files.
ErrorCode BuildVellumJobPackage(VellumJob& job, const LXFile& outputFile);

/// A folder with the article packages and a package for each extra folder. Links are rewritten in
/// the job's own article files. Nothing is written before the job has passed its checks; what is
/// written before a later failure stays.
ErrorCode BuildVellumJobDirectory(VellumJob& job, const LXFile& manifestFile,
                                  const LXFile& outputFolder);

/// One package that holds each article unpacked in a folder named by its ID, and copies of the
/// extra folders. The job's article files are left alone.
ErrorCode BuildVellumJobDirectoryPackage(VellumJob& job, const LXFile& outputFile);

}  // namespace brod
