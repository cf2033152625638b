/*
 * Passes a signal to the responders for its ID and keeps a record of the IDs.
 */
#pragma once

#include <vector>

#include "host/object_model.h"
#include "host/signals.h"

namespace headless {

class SignalManager final : public CTWUnknown<ISignalManager> {
 public:
  using CTWUnknown::CTWUnknown;

  /// Every signal so far, in order.
  const std::vector<ServiceID>& Sent() const { return sent_; }

  ErrorCode Send(const Signal& signal) override {
    // Recorded before the responders run, so a signal that one of them sends in turn comes after
    // this one.
    sent_.push_back(signal.id);
    for (const auto& responder : host::QueryServices<IResponder>(signal.id)) {
      BROD_TRY(responder->Respond(signal));
    }
    return kSuccess;
  }

 private:
  std::vector<ServiceID> sent_;
};

}  // namespace headless
