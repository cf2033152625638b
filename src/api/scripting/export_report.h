#pragma once

// What a script is told after an export. Both empty the session's export warning list.

#include <optional>
#include <vector>

#include "host/script_data.h"

namespace brod {

struct ArticleExportResult;

/// The text of each warning, in the order in which they came up.
std::vector<WideString> TakeExportWarningTexts();

/// The same, as a script's list.
ScriptList CollectExportWarnings();

/// The session's warnings and those of `result` as XML, with the root "results". Nothing when it
/// cannot be written.
std::optional<WideString> FormatExportResults(const ArticleExportResult& result);

}  // namespace brod
