#pragma once

#include "host/error_code.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// Packages content that was made outside the host: `request` names the page assets, the metadata,
/// the overlays and the further files, and nothing is rendered. A failure leaves an earlier package
/// at `outputFile` intact.
ErrorCode ExportFromDictionary(const ObjectPtr& request, const LXFile& outputFile);

}  // namespace brod
