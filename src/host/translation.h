#pragma once

#include <initializer_list>

#include "host/session.h"
#include "host/wide_string.h"

class ITranslator : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x105};

  /// The text of the host or of a plug-in for `key`, or the key itself when nobody has one.
  virtual WideString Lookup(WideView key) const = 0;
};

namespace host {

/// The text for `key`, with "^1" to "^9" replaced by the parameters.
WideString Translate(WideView key, std::initializer_list<WideView> parameters = {});

}  // namespace host
