#pragma once

#include "export/export_context.h"

namespace brod {

/// Whether the request's documents can become the article that its options describe. Answers the
/// code of the first rule that they break.
ErrorCode ValidateDocuments(const ArticleExportRequest& request);

}  // namespace brod
