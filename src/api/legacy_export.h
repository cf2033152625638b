#pragma once

#include "shared/export_options.h"

class IDocument;

namespace brod {

class Metadata;

/// Exports for the options' viewer or, when that is too new for the legacy format, for the last one
/// that reads it. Only that format holds two orientations, and can go into a publication.
ErrorCode ExportLegacyArticle(IDocument* portrait, IDocument* landscape,
                              ArticleExportOptions options, const Metadata* metadata,
                              const LXFile& outputFile);

}  // namespace brod
