#pragma once

#include "export/driver/layout_pages.h"
#include "export/export_context.h"
#include "overlays/overlay_builder.h"

namespace brod {

enum class SpreadWork { kExport, kGatherOnly };

/// Walks the listed spreads of the document for the current orientation, in document order. Their
/// overlays go to `builder` and, in an export, their pages become the context's assets, numbered
/// by their places in the list.
///
/// `kInvalidSpreadsErr` when the list has entries, but none of them is a spread.
ErrorCode ExportDocumentSpreads(ArticleExportContext& context, IDocument& document,
                                SDKOverlayBuilder& builder, SpreadWork work,
                                const SpreadIndexList& spreads);

}  // namespace brod
