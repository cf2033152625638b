#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/progress.h"

namespace headless {

/// Keeps the open progress bars, and plays the Cancel button.
class ProgressManager final : public CTWUnknown<IProgressManager> {
 public:
  /// What all open bars come to together.
  struct Status {
    /// From 0 to 1.
    double fraction = 0;
    WideString text;
  };
  /// Told of every change; of nothing when the last bar has closed.
  using Display = std::function<void(const std::optional<Status>&)>;

  using CTWUnknown::CTWUnknown;

  void SetDisplay(Display display) { display_ = std::move(display); }
  /// `pressed` answers whether the user has asked to stop.
  void SetCancelButton(std::function<bool()> pressed) { cancelButton_ = std::move(pressed); }
  /// Answers "go on" to the next `questions` questions, and "cancelled" from then on.
  void CancelAfter(std::int64_t questions);

  /// Every title and task text so far, translated.
  const std::vector<WideString>& Texts() const { return texts_; }

  std::unique_ptr<IProgressBar> OpenProgressBar(WideView title, std::int64_t steps) override;
  bool WasCancelled() override { return cancelButton_ && cancelButton_(); }

 private:
  class Bar;

  void Refresh() const;

  std::vector<const Bar*> bars_;
  std::vector<WideString> texts_;
  Display display_;
  std::function<bool()> cancelButton_;
};

}  // namespace headless
