#pragma once

#include "host/error_code.h"
#include "host/script_data.h"

namespace brod {

struct ArticleExportOptions;
struct ArticleExportResult;

enum class ExportMode {
  /// A portrait and a landscape document, for a legacy viewer.
  kPair,
  /// One document, for a viewer of the article format.
  kSingleDocument,
};

/// Takes the resolution of PDF images from the user's generation settings, if they name one.
void ApplyGenerationSettingsDefaults(ArticleExportOptions& options);

/// Which sides of the article a record gives, under any of their keys.
struct NamedSides {
  /// The width, and so `NarrowDimension`.
  bool narrow = false;
  /// The height, and so `WideDimension`.
  bool wide = false;
};
NamedSides NamedArticleSides(const ScriptList& record);

/// Applies a script's record on top of `options`, and its internal switches to `result`, which may
/// be null; docs/scripts.md lists the keys. For a single document, `WideDimension` is left holding
/// the height and `NarrowDimension` the width. A failure leaves both half filled.
ErrorCode ParseExportOptionsRecord(ArticleExportOptions& options, const ScriptContext& context,
                                   const ScriptList& record, ArticleExportResult* result,
                                   ExportMode mode);

}  // namespace brod
