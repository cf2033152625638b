#pragma once

// Which pages of a document an export draws.

#include <cstdint>
#include <vector>

#include "host/document.h"
#include "shared/export_options.h"

namespace brod {

/// The places in `IDocument::GetPages` of the pages that an export draws for the orientation, in
/// document order: those of the spreads that the options list, or else those of the orientation's
/// layout. A listed spread that does not exist, or that is listed again, adds nothing.
std::vector<std::int32_t> GetExportedPageIndices(const IDocument& document,
                                                 const ArticleExportOptions& options,
                                                 Orientation orientation);

}  // namespace brod
