/*
 * Declares the service that reads and sets the labels of page items and of the document.
 */
#pragma once

#include "host/labels.h"

namespace headless {

class ScriptLabels final : public CTWUnknown<IScriptLabel> {
 public:
  using CTWUnknown::CTWUnknown;

  bool CanHaveLabels(UIDRef object) const override;
  WideString GetLabel(UIDRef object, WideView key) const override;
  LabelList GetLabels(UIDRef object) const override;
  ErrorCode SetLabels(UIDRef object, const LabelList& labels) override;
};

}  // namespace headless
