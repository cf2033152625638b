#pragma once

#include "export/package/packager.h"
#include "export/package/packager_output.h"

namespace brod {

/// Lists what `output` holds so far in "manifest.xml", and adds that. Does nothing in a legacy
/// format, or for an output without files.
ErrorCode AddManifest(const ArticlePackager& job, PackagerOutput& output);

}  // namespace brod
