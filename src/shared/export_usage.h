#pragma once

#include <string_view>

namespace brod {

/// Tells the host that an export of the kind `detail` was tried, when it collects usage data.
void LogExportUsage(std::string_view detail);

}  // namespace brod
