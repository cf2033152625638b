#pragma once

#include <cstdint>
#include <memory>

#include "host/error_code.h"
#include "host/session.h"
#include "host/wide_string.h"

/// A progress bar, shown for as long as it lives. One that is opened while another is shown fills
/// that one's current step. Titles and texts are keys or translated texts.
class IProgressBar : Pinned {
 public:
  virtual ~IProgressBar() = default;

  /// Out of the steps that the bar was opened with.
  virtual void SetPosition(std::int64_t stepsDone) = 0;
  /// Says what the running step does, without ending it.
  virtual void SetTaskText(WideView text) = 0;
  /// Finishes the running step, if there is one, and begins the next.
  virtual void DoTask(WideView text) = 0;
};

class IProgressManager : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x109};

  virtual std::unique_ptr<IProgressBar> OpenProgressBar(WideView title, std::int64_t steps) = 0;
  /// Whether the user has asked to stop, with or without a bar to ask through.
  virtual bool WasCancelled() = 0;
};

/// A progress bar that its owner may have been told not to show; it then does nothing.
class ProgressBar {
 public:
  ProgressBar(WideView title, std::int64_t steps, bool shown = true);

  bool IsShown() const { return bar_ != nullptr; }
  void SetPosition(std::int64_t stepsDone);
  void SetTaskText(WideView text);
  void DoTask(WideView text);

 private:
  std::unique_ptr<IProgressBar> bar_;
};

namespace host {

/// `kCancel` once the user has asked to stop. Long work asks before each of its steps.
ErrorCode CheckCancelled();

}  // namespace host
