#pragma once

#include <vector>

#include "host/usage_data.h"

namespace headless {

/// Keeps the usage events in memory. They never leave the process.
class UsageData final : public CTWUnknown<IUsageData> {
 public:
  using CTWUnknown::CTWUnknown;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  const std::vector<UsageEvent>& Events() const { return events_; }

  bool IsEnabled() const override { return enabled_; }
  void Log(const UsageEvent& event) override { events_.push_back(event); }

 private:
  bool enabled_ = true;
  std::vector<UsageEvent> events_;
};

}  // namespace headless
