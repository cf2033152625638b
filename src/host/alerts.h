#pragma once

#include "host/error_code.h"
#include "host/session.h"
#include "host/wide_string.h"

enum class AlertAnswer { kContinue, kCancel };

/// Messages that wait for the user. Their texts are translated already.
class IAlerts : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40600};

  /// Shows `text` for the failure `code`, and waits until the user has closed it.
  virtual void ShowError(ErrorCode code, WideView text) = 0;
  /// Asks whether to go on. The host may remember the user's "don't show again" under `alertID`.
  virtual AlertAnswer ShowWarning(ErrorCode alertID, WideView text) = 0;
  /// Tells of something that did not stop the work, such as a file that could be read only in
  /// part, and waits for nothing. The host shows one text once.
  virtual void ShowNotice(WideView text) = 0;
};

namespace CAlert {

inline void ErrorAlert(ErrorCode code, WideView text) {
  host::Service<IAlerts>().ShowError(code, text);
}

inline AlertAnswer WarningAlertWithDontShowAgain(ErrorCode alertID, WideView text) {
  return host::Service<IAlerts>().ShowWarning(alertID, text);
}

inline void NoticeAlert(WideView text) { host::Service<IAlerts>().ShowNotice(text); }

}  // namespace CAlert
