#pragma once

#include <vector>

#include "host/plug_in.h"

namespace headless {

class PlugInList final : public CTWUnknown<IPlugInList> {
 public:
  using CTWUnknown::CTWUnknown;

  void Add(IPlugIn& plugIn) { plugIns_.push_back(&plugIn); }
  /// In the order of loading.
  const std::vector<IPlugIn*>& All() const { return plugIns_; }

  const IPlugIn* Find(PluginID id) const override {
    for (const IPlugIn* plugIn : plugIns_) {
      if (plugIn->Info().id == id) return plugIn;
    }
    return nullptr;
  }

 private:
  std::vector<IPlugIn*> plugIns_;
};

}  // namespace headless
