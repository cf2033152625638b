#pragma once

#include <string>

#include "host/session.h"

/// One thing that the user did.
struct UsageEvent {
  std::string name;
  std::string detail;
  std::string product;

  friend bool operator==(const UsageEvent&, const UsageEvent&) = default;
};

/// The session's collector of usage events. A host need not have one.
class IUsageData : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x1641B};

  /// Whether the user has agreed to the collection. Nothing may be logged otherwise.
  virtual bool IsEnabled() const = 0;
  virtual void Log(const UsageEvent& event) = 0;
};

namespace host {

/// Null in a host that collects nothing.
inline InterfacePtr<IUsageData> UsageData() {
  return Query<IUsageData>(GetExecutionContextSession());
}

}  // namespace host
