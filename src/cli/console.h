#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "headless/ui/progress_manager.h"

namespace cli {

/// What the command tells the user on stderr: one line for each message, and below them, on a
/// terminal, one line of progress.
class Console : Pinned {
 public:
  /// A quiet console shows errors and nothing else.
  explicit Console(bool quiet = false);
  ~Console() { EraseProgress(); }

  void Error(std::string_view text);
  void Error(std::string_view text, ErrorCode code);
  void Warning(std::string_view text);
  /// A line of its own, also when quiet: the work ended without a failure, such as when cancelled.
  void Say(std::string_view text);
  /// Shows a warning, even when quiet, and has the user answer it. No without a terminal to ask on,
  /// and after Ctrl-C.
  bool AskToGoOn(std::string_view warning);
  /// Nothing takes the progress line away. The bar stands for the whole run: it shows the most
  /// that any status has reached so far.
  void ShowProgress(const std::optional<headless::ProgressManager::Status>& status);

 private:
  void PrintMessage(std::string_view kind, std::string_view text);
  void EraseProgress();

  bool quiet_;
  bool showsProgress_;
  std::string progressLine_;
  double shownFraction_ = 0;
};

}  // namespace cli
