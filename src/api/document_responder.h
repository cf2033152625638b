#pragma once

#include "host/signals.h"

namespace brod {

/// Keeps the overlay labels of documents in their current form. It stamps a new document with that
/// form's version, and migrates one that is opened without the stamp or with an older one. Neither
/// makes the document count as changed.
class BrodLXDocResponder final : public CResponder {
 public:
  static constexpr ImplementationID kID{0x21915};

  using CResponder::CResponder;

  ErrorCode Respond(const Signal& signal) override;
};

inline constexpr ClassID kDocumentResponderClass{0x219A1};

}  // namespace brod
