#pragma once

#include "host/export_provider.h"

namespace headless {

/// The host's Export command: has the provider of the format with `extension` export `document` to
/// `file`. The host itself neither creates nor empties the file.
///
/// Answers the global error code that the provider leaves, and clears it. A failure that the
/// provider has shown in an alert is not among those. `kFailure` when there is no such format.
ErrorCode ExportToFile(IDocument* document, const LXFile& file, WideView extension,
                       UserInterfaceMode mode);

}  // namespace headless
