#pragma once

#include <functional>
#include <set>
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
  using NoticeDisplay = std::function<void(WideView text)>;

  using CTWUnknown::CTWUnknown;

  /// Without a user, a warning cancels.
  void SetUser(User user) { user_ = std::move(user); }
  void AnswerWarningsWith(AlertAnswer answer);
  /// Told of each new notice as it comes.
  void SetNoticeDisplay(NoticeDisplay display) { noticeDisplay_ = std::move(display); }

  const std::vector<Alert>& Errors() const { return errors_; }
  const std::vector<Alert>& Warnings() const { return warnings_; }
  /// Each text once, in the order in which they first came.
  const std::vector<WideString>& Notices() const { return notices_; }

  void ShowError(ErrorCode code, WideView text) override;
  AlertAnswer ShowWarning(ErrorCode alertID, WideView text) override;
  void ShowNotice(WideView text) override;

 private:
  User user_;
  std::vector<Alert> errors_;
  std::vector<Alert> warnings_;
  NoticeDisplay noticeDisplay_;
  std::vector<WideString> notices_;
  std::set<WideString, std::less<>> shownNotices_;
};

}  // namespace headless
