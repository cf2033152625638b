#include "headless/ui/alerts.h"

namespace headless {

void Alerts::AnswerWarningsWith(AlertAnswer answer) {
  SetUser([answer](const Alert&) { return answer; });
}

void Alerts::ShowError(ErrorCode code, WideView text) {
  errors_.push_back({code, WideString(text)});
}

AlertAnswer Alerts::ShowWarning(ErrorCode alertID, WideView text) {
  warnings_.push_back({alertID, WideString(text)});
  return user_ ? user_(warnings_.back()) : AlertAnswer::kCancel;
}

void Alerts::ShowNotice(WideView text) {
  // A picture that is drawn in several passes is read in each.
  if (!shownNotices_.emplace(text).second) return;
  notices_.emplace_back(text);
  if (noticeDisplay_) noticeDisplay_(text);
}

}  // namespace headless
