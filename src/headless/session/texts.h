#pragma once

#include <utility>

#include "host/error_utils.h"
#include "host/translation.h"

namespace headless {

/// Looks keys up in the host's own table, then in the plug-ins' resources.
class Translator final : public CTWUnknown<ITranslator> {
 public:
  using CTWUnknown::CTWUnknown;

  WideString Lookup(WideView key) const override;
};

class ErrorState final : public CTWUnknown<IErrorState> {
 public:
  using CTWUnknown::CTWUnknown;

  ErrorCode GetCode() const override { return code_; }
  void SetCode(ErrorCode code) override { code_ = code; }
  TWString GetErrorString(ErrorCode code) const override;
  void NoteSystemReason(const LXFile& file, int systemError) override;
  void NoteReason(const LXFile& file, WideView reason) override;
  void NoteRefusal(ErrorCode code, WideView subject) override;
  PendingReason SetReasonAside() override {
    return {std::exchange(systemReason_, {}), std::exchange(reasonText_, {})};
  }
  void PutReasonBack(PendingReason reason) override {
    systemReason_ = std::move(reason.line);
    reasonText_ = std::move(reason.text);
  }

  /// The code that the report of a failure with `code` gives: a refusal that was noted since the
  /// last report takes its place, and is forgotten with the system's reason.
  ErrorCode ReportedCode(ErrorCode code);
  /// The system's own words for the reason that was noted ("Permission denied"), which the caller
  /// puts in a line of its own; it is forgotten. Empty when none was noted.
  std::string TakeSystemReason() {
    systemReason_.clear();
    return std::exchange(reasonText_, {});
  }

  /// `text`, after the system's reason for the failure when one was noted, and forgets that reason
  /// so that no other line repeats it.
  std::string WithSystemReason(std::string_view text);
  /// Forgets a reason that no failure was reported with, so that it cannot be taken for the cause
  /// of a later one.
  void ForgetSystemReason() {
    systemReason_.clear();
    reasonText_.clear();
    refusal_ = kSuccess;
  }
  void SetSubject(ErrorCode code, WideView subject) override;

 private:
  TWString OwnOrPlugInText(ErrorCode code) const;

  ErrorCode code_ = kSuccess;
  std::string systemReason_;
  std::string reasonText_;
  ErrorCode refusal_ = kSuccess;
  WideString refusalSubject_;
  ErrorCode subjectCode_ = kSuccess;
  WideString subject_;
};

}  // namespace headless
