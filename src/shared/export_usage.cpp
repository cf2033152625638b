#include "shared/export_usage.h"

#include "host/usage_data.h"

namespace brod {

void LogExportUsage(std::string_view detail) {
  const InterfacePtr<IUsageData> usage = host::UsageData();
  if (!usage || !usage->IsEnabled()) return;
  usage->Log({.name = "Export", .detail = std::string(detail), .product = "Vellum"});
}

}  // namespace brod
