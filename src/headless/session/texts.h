#pragma once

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

 private:
  ErrorCode code_ = kSuccess;
};

}  // namespace headless
