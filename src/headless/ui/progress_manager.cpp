/*
 * Folds nested progress bars into one status for the display. A bar lists itself with the manager
 * while it lives, and its changes call `Refresh`, which recomputes the whole status. The manager
 * must outlive its bars.
 */
#include "headless/ui/progress_manager.h"

#include <algorithm>

#include "host/translation.h"

namespace headless {

class ProgressManager::Bar final : public IProgressBar {
 public:
  // At least one step, or `StepShare` would divide by zero.
  Bar(ProgressManager& manager, WideView title, std::int64_t steps)
      : manager_(manager), steps_(std::max<std::int64_t>(steps, 1)) {
    manager_.bars_.push_back(this);
    SetTaskText(title);
  }
  ~Bar() override {
    std::erase(manager_.bars_, this);
    manager_.Refresh();
  }

  void SetPosition(std::int64_t stepsDone) override {
    done_ = std::clamp<std::int64_t>(stepsDone, 0, steps_);
    manager_.Refresh();
  }

  void SetTaskText(WideView text) override {
    if (!text.empty()) text_ = manager_.texts_.emplace_back(host::Translate(text));
    manager_.Refresh();
  }

  void DoTask(WideView text) override {
    // The first task only starts; each later one completes the task before it, so a third call
    // leaves `done_` at 2 of 4.
    if (std::exchange(taskRunning_, true)) done_ = std::min(done_ + 1, steps_);
    SetTaskText(text);
  }

  double StepShare() const { return 1.0 / static_cast<double>(steps_); }
  double Fraction() const { return static_cast<double>(done_) * StepShare(); }
  const WideString& Text() const { return text_; }

 private:
  ProgressManager& manager_;
  std::int64_t steps_;
  std::int64_t done_ = 0;
  bool taskRunning_ = false;
  WideString text_;
};

void ProgressManager::CancelAfter(std::int64_t questions) {
  SetCancelButton([questions]() mutable { return questions-- <= 0; });
}

std::unique_ptr<IProgressBar> ProgressManager::OpenProgressBar(WideView title, std::int64_t steps) {
  return std::make_unique<Bar>(*this, title, steps);
}

void ProgressManager::Refresh() const {
  if (!display_) return;
  if (bars_.empty()) return display_(std::nullopt);

  Status status;
  double share = 1;
  // Each bar fills one step of the bar opened before it: 1 of 4 done outside and 1 of 2 inside
  // give 0.25 + 0.25 * 0.5 = 0.375.
  for (const Bar* bar : bars_) {
    status.fraction = std::min(status.fraction + share * bar->Fraction(), 1.0);
    share *= bar->StepShare();
    if (!bar->Text().empty()) status.text = bar->Text();
  }
  display_(status);
}

}  // namespace headless
