#pragma once

// Where an article's metadata and times come from.

#include "export/export_context.h"
#include "host/document.h"

namespace brod {

/// Replaces the context's metadata, and leaves it without a time.
void SetContextMetadata(ArticleExportContext& context, const Metadata& metadata);

/// Takes the request's metadata, if it has any, as of now. Only an HTML article can be trusted
/// content: for any other that flag is cleared, with a warning.
void AdoptRequestMetadata(ArticleExportContext& context);

/// Takes the document's author, title and description where the caller gave none, and the
/// metadata has none or is older than the document's file. A document without a file gives nothing.
void CopyDocumentMetadata(ArticleExportContext& context, const IDocument& document);

/// The newest time of the table-of-contents image, the overlays and the documents' files.
LXTime NewestInputTime(const ArticleExportContext& context);

}  // namespace brod
