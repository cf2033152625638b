#pragma once

#include "export/export_context.h"

namespace brod {

/// Whether the request's documents can become the article that its options describe. Answers the
/// code of the first rule that they break.
ErrorCode ValidateDocuments(const ArticleExportRequest& request);

/// `kOutputIsInput` when an output of the request is a file that the session reads, the
/// table-of-contents image, or one of the other outputs by any name or link; the code of
/// the output when it cannot be put where it is named (a missing or read-only folder, a name too
/// long), with the system's reason noted. Early, so that nothing is drawn for an export that cannot
/// be written; the packager asks again once it knows every file of the article.
ErrorCode CheckRequestOutputs(const ArticleExportRequest& request);

}  // namespace brod
