/*
 * Holds a port's resolution and settings for the drawing code.
 */
#include "host/view_port.h"

// Sets them in the order given, so in `ViewPortAttributes` the last value of a repeated key stays.
void IViewPortAttributes::SetAttrs(std::span<const ViewPortSetting> settings) {
  for (const auto& [key, value] : settings) SetAttr(key, value);
}

void ViewPortAttributes::Initialize() {
  resolution_ = kPointsPerInch;
  settings_.clear();
}

std::int32_t ViewPortAttributes::GetAttr(ViewPortAttr key) const {
  const auto found = settings_.find(key);
  return found == settings_.end() ? 0 : found->second;
}
