/*
 * Forwards each call to a bar opened by the progress manager, or drops it when none was opened,
 * and turns the manager's cancel state into an error code.
 */
#include "host/progress.h"

ProgressBar::ProgressBar(WideView title, std::int64_t steps, bool shown) {
  if (shown) bar_ = host::Service<IProgressManager>().OpenProgressBar(title, steps);
}

void ProgressBar::SetPosition(std::int64_t stepsDone) {
  if (bar_) bar_->SetPosition(stepsDone);
}

void ProgressBar::SetTaskText(WideView text) {
  if (bar_) bar_->SetTaskText(text);
}

void ProgressBar::DoTask(WideView text) {
  if (bar_) bar_->DoTask(text);
}

ErrorCode host::CheckCancelled() {
  return Service<IProgressManager>().WasCancelled() ? kCancel : kSuccess;
}
