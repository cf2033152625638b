/*
 * Declares the implementation of IHtmlUtils, whose answers about items come from their nodes and
 * whose one setting is held in the object.
 */
#pragma once

#include "host/html_exporter.h"

namespace headless {

/// Also makes the exporter known to the object model.
class HtmlUtils final : public CTWUnknown<IHtmlUtils> {
 public:
  explicit HtmlUtils(ITWUnknown& object);

  WideString GetEffectStem(UIDRef item) const override;
  bool CanAppearRepeatedly(UIDRef item) const override;
  HtmlMediaFormat GetMediaFormat(UIDRef media) const override;
  bool WritesPageTemplates() const override { return writesPageTemplates_; }
  void SetWritesPageTemplates(bool on) override { writesPageTemplates_ = on; }

 private:
  // Off until a caller turns it on.
  bool writesPageTemplates_ = false;
};

}  // namespace headless
