#include "shared/export_warnings.h"

#include <algorithm>

#include "host/session.h"

namespace brod {
namespace {

InterfacePtr<IIntList> SessionList() { return Query<IIntList>(GetExecutionContextSession()); }

}  // namespace

void BrodIntListData::AddUnique(ErrorCode code) {
  if (std::ranges::find(codes_, code) == codes_.end()) codes_.push_back(code);
}

void AddExportWarning(ErrorCode warning) {
  if (const auto list = SessionList()) list->AddUnique(warning);
}

std::vector<ErrorCode> GetExportWarnings() {
  std::vector<ErrorCode> warnings;
  if (const auto list = SessionList()) {
    for (std::size_t index = 0; index < list->Length(); ++index)
      warnings.push_back(list->Get(index));
  }
  return warnings;
}

void ClearExportWarnings() {
  if (const auto list = SessionList()) list->Clear();
}

}  // namespace brod
