#pragma once

#include <functional>
#include <vector>

#include "host/alerts.h"

namespace headless {

/// Keeps the alerts that were shown, and plays the user who answers them.
class Alerts final : public CTWUnknown<IAlerts> {
 public:
  struct Alert {
    /// An error's code, or a warning's ID.
    ErrorCode code = kSuccess;
    WideString text;
  };
  using User = std::function<AlertAnswer(const Alert& warning)>;

  using CTWUnknown::CTWUnknown;

  /// Without a user, a warning cancels.
  void SetUser(User user) { user_ = std::move(user); }
  void AnswerWarningsWith(AlertAnswer answer);

  const std::vector<Alert>& Errors() const { return errors_; }
  const std::vector<Alert>& Warnings() const { return warnings_; }

  void ShowError(ErrorCode code, WideView text) override;
  AlertAnswer ShowWarning(ErrorCode alertID, WideView text) override;

 private:
  User user_;
  std::vector<Alert> errors_;
  std::vector<Alert> warnings_;
};

}  // namespace headless
