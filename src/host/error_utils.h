#pragma once

#include "host/plug_in.h"

/// Gives the host the texts for a plug-in's error codes.
class IErrorStringService : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x106};

  /// The text for one of the plug-in's codes, a key or translated already; empty for another code.
  virtual bool HasUserErrorString(ErrorCode code) const = 0;
  virtual TWString GetUserErrorString(ErrorCode code) const = 0;
};

inline constexpr ServiceID kErrorStringService{0x106};

/// An error string service that answers from the error texts among a plug-in's resources.
class CErrorStringService : public CTWUnknown<IErrorStringService> {
 public:
  CErrorStringService(ITWUnknown& object, PluginID plugIn) : CTWUnknown(object), plugIn_(plugIn) {}

  bool HasUserErrorString(ErrorCode code) const override;
  TWString GetUserErrorString(ErrorCode code) const override;

 private:
  PluginID plugIn_;
};

/// What the host keeps of a system's reason until a failure is reported with it.
struct PendingReason {
  std::string line;
  std::string text;
};

/// The session's global error: how a failure gets out of a call that cannot return a code.
class IErrorState : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x107};

  /// `kSuccess` while no failure is pending. Setting replaces what is pending.
  virtual ErrorCode GetCode() const = 0;
  virtual void SetCode(ErrorCode code) = 0;
  /// The text of the host or of an error string service; empty when nobody has one. After
  /// `SetSubject` for the same code, the text starts with the subject.
  virtual TWString GetErrorString(ErrorCode code) const = 0;

  /// Keeps the reason that the system gave (an `errno` value) for a failure with `file`, so that
  /// the host can name it beside the code's text when the failure is reported. Until then, later
  /// reasons are not kept: the first failure is the one that the code stands for.
  virtual void NoteSystemReason(const LXFile& file, int systemError) = 0;
  /// As `NoteSystemReason`, for a reason that has no `errno` value, such as "Is a FIFO".
  virtual void NoteReason(const LXFile& file, WideView reason) = 0;
  /// Keeps a failure that the host decided itself, such as `kOutputIsInput` about `subject`: the
  /// report of the failure that follows gives that code and its text in place of the caller's
  /// code, which only says which step failed, and without a system's reason noted before. Until
  /// then, later refusals and reasons are not kept.
  virtual void NoteRefusal(ErrorCode code, WideView subject) = 0;
  /// Takes away the reason that is pending, and gives it back (see `ErrorUtils::QuestionScope`).
  virtual PendingReason SetReasonAside() = 0;
  virtual void PutReasonBack(PendingReason reason) = 0;
  /// Names what the next report of `code` is about, such as a file. It holds until another subject
  /// replaces it, and an empty one takes it away.
  virtual void SetSubject(ErrorCode code, WideView subject) = 0;
};

namespace ErrorUtils {

inline ErrorCode TWGetGlobalErrorCode() { return host::Service<IErrorState>().GetCode(); }
inline void TWSetGlobalErrorCode(ErrorCode code) { host::Service<IErrorState>().SetCode(code); }
inline TWString TWGetErrorString(ErrorCode code) {
  return host::Service<IErrorState>().GetErrorString(code);
}
inline void NoteSystemReason(const LXFile& file, int systemError) {
  host::Service<IErrorState>().NoteSystemReason(file, systemError);
}
inline void NoteReason(const LXFile& file, WideView reason) {
  host::Service<IErrorState>().NoteReason(file, reason);
}
inline void NoteRefusal(ErrorCode code, WideView subject) {
  host::Service<IErrorState>().NoteRefusal(code, subject);
}
/// Answers `code`, whose text will name `subject`.
inline ErrorCode TWFailWithSubject(ErrorCode code, WideView subject) {
  host::Service<IErrorState>().SetSubject(code, subject);
  return code;
}

/// Makes what is read while it lives a question, whose failure is an answer: a reason that the
/// system gives meanwhile is dropped, and one that was pending stays.
class [[nodiscard]] QuestionScope : Pinned {
 public:
  QuestionScope() : pending_(host::Service<IErrorState>().SetReasonAside()) {}
  ~QuestionScope() { host::Service<IErrorState>().PutReasonBack(std::move(pending_)); }

 private:
  PendingReason pending_;
};

/// Sets a pending global error aside while it lives. One that arises meanwhile goes with it.
class [[nodiscard]] GlobalErrorScope : Pinned {
 public:
  GlobalErrorScope() { TWSetGlobalErrorCode(kSuccess); }
  ~GlobalErrorScope() { TWSetGlobalErrorCode(pending_); }

 private:
  ErrorCode pending_ = TWGetGlobalErrorCode();
};

}  // namespace ErrorUtils
