#pragma once

#include "export/export_context.h"

namespace brod {

/// Whether the request's documents can become the article that its options describe. Answers the
/// code of the first rule that they break.
ErrorCode ValidateDocuments(const ArticleExportRequest& request);

/// `kOutputIsInput` when an output of the request is a file that the session reads, or the
/// table-of-contents image. Early, so that nothing is drawn for an export that cannot be written;
/// the packager asks again once it knows every file of the article.
ErrorCode CheckRequestOutputs(const ArticleExportRequest& request);

}  // namespace brod
