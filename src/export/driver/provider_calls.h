#pragma once

// The driver's calls to the setup providers. Each goes to them in order and stops at the first
// failure, which is its answer.

#include "export/export_context.h"
#include "overlays/setup_provider.h"

namespace brod {

/// Fills the context's providers from the service registry, gives them the options, and chooses
/// the work folder. `kCannotWriteFileErr` when a temporary one is needed and cannot be made.
ErrorCode CollectSetupProviders(ArticleExportContext& context, const ArticleExportOptions& options);

ErrorCode NotifyBeginDocument(const ArticleExportContext& context, IDocument& document);
ErrorCode NotifyEndDocument(const ArticleExportContext& context, IDocument& document);

/// Despite their names these are made for each page.
ErrorCode NotifyBeginSpread(const ArticleExportContext& context, UIDRef page, int pageIndex,
                            BaseOverlayCreator& builder);
ErrorCode NotifyEndSpread(const ArticleExportContext& context, UIDRef page, int pageIndex,
                          BaseOverlayCreator& builder);

}  // namespace brod
