#pragma once

#include "host/preferences.h"

namespace headless {

/// Keeps each set of preferences as one JSON object among the document's `preferences`.
class PreferenceStore final : public CTWUnknown<IPreferenceStore> {
 public:
  using CTWUnknown::CTWUnknown;

  void Load(const IDocument& document, IPersistentPreferences& preferences) const override;
  void MarkDirty(IPersistentPreferences& preferences) override;
};

}  // namespace headless
