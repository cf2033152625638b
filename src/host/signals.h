#pragma once

#include <any>

#include "host/error_code.h"
#include "host/session.h"
#include "host/uid.h"

inline constexpr ServiceID kNewDocumentSignal{0xE0C};
inline constexpr ServiceID kOpenedDocumentSignal{0xE0F};

/// The details of `kNewDocumentSignal` for a document that the host makes for its own use.
struct ScratchDocument {};

/// News of something that has happened to a document, or is about to.
struct Signal {
  ServiceID id{};
  IDocument* document = nullptr;
  /// The struct that is declared beside the signal's ID, if there is one.
  std::any details;

  /// Null when the signal carries no `T`.
  template <class T>
  const T* Details() const {
    return std::any_cast<T>(&details);
  }
};

/// Hears the signals whose IDs its class announces as services.
class IResponder : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40103};

  /// A failure vetoes what the signal announces, where that can still be stopped.
  virtual ErrorCode Respond(const Signal& signal) = 0;
};

using CResponder = CTWUnknown<IResponder>;

class ISignalManager : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40104};

  /// Tells the signal's responders in turn. The first failure ends that, and is the answer.
  virtual ErrorCode Send(const Signal& signal) = 0;
};

namespace host {

inline ISignalManager& Signals() { return Service<ISignalManager>(); }

}  // namespace host
