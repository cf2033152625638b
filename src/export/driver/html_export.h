#pragma once

#include "export/export_context.h"

namespace brod {

/// Makes the document's layouts one HTML file, and adds that to the context's assets: for the
/// current orientation or, with `sameDocument`, for both. Its files become asset dependencies.
///
/// Refuses smooth scrolling, flattening, a layout without pages, a page without a layout policy,
/// and an export without a result record.
ErrorCode ExportDocumentToHtml(ArticleExportContext& context, IDocument& document,
                               bool sameDocument);

/// Adds "META-INF/encryption.xml" to the package, which lists those of `fonts` that it holds.
/// `kCannotWriteFileErr` when it cannot be written.
ErrorCode WriteEncryptionManifest(ArticleExportContext& context,
                                  const std::vector<ArticleExportResult::Font>& fonts);

}  // namespace brod
