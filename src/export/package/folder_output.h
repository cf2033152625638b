#pragma once

// An article written into a folder as one change.

#include <functional>

#include "export/package/packager_output.h"

namespace brod {

/// Writes an article into `folder`, which is made, with the folders that it needs, when it is
/// missing. `write` fills a draft folder inside it; when all went well the draft's files take their
/// places, and what the export before left there and this one did not write goes: the files that
/// its manifest names, its documents, and resource folders of the shape that this program gives
/// them. The user's other files stay.
///
/// Refuses, before anything is written, a `folder` that is something other than a folder, and
/// a replacement or removal of one of `inputs`. A failure or cancel before the files take their
/// places leaves the folder as it was, and takes away the folders that it made.
ErrorCode WriteArticleFolder(const LXFile& folder, const RunInputs& inputs,
                             PackagerOutput::Options options,
                             const std::function<ErrorCode(PackagerOutput&)>& write);

/// What can be known of an output folder before anything is drawn: `kCannotCreateFolderErr`, with
/// the system's reason, when a file stands in its place or in that of a folder above it, or when
/// it (or, while it is missing, the nearest folder above it) may not be written into.
ErrorCode CheckOutputFolder(const LXFile& folder);

}  // namespace brod
