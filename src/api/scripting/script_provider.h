#pragma once

#include "host/script_provider.h"

namespace brod {

inline constexpr ClassID kScriptProviderClass{0x219C0};

/// Answers the script methods that export, render and ask about documents. It keeps no state.
class BroadsheetScriptProvider final : public CScriptProvider {
 public:
  static constexpr ImplementationID kID{0x21900};

  using CScriptProvider::CScriptProvider;

  ErrorCode HandleMethod(ScriptID method, IScriptRequestData& request) override;
};

}  // namespace brod
