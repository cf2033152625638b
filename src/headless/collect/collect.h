#pragma once

#include <vector>

#include "host/document.h"
#include "host/packaging.h"

namespace headless {

/// The ID of the warning that linked files are missing.
inline constexpr ErrorCode kMissingLinksAlert{0x40D00};

struct CollectResult {
  ErrorCode code = kSuccess;
  /// One line for the user; empty where the code's own text says as much.
  WideString problem = {};
};

/// The host's packaging. It copies `documents`, of which several make a book, and their linked
/// files into the folder, and sends the package signals around that.
///
/// A document of the same name in the folder is replaced, but nothing else is, and no file that the
/// session reads: that is `kOutputIsInput`, before anything is written. After a failure or a
/// cancel the folder is as it was. The documents themselves never change.
CollectResult CollectDocuments(const std::vector<IDocument*>& documents,
                               const PackageDetails& details);

}  // namespace headless
