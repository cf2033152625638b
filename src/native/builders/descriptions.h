#pragma once

// What every builder starts from.

#include "native/overlay_dictionaries.h"
#include "overlays/overlay_properties.h"
#include "shared/dictionary_literal.h"

namespace brod {

/// A description with the three keys that every kind requires.
ObjectPtr NewDescription(const PageBuild& build, WideView type, WideView id, const TWRect& bounds);

/// Stores each setting that the label holds under its dictionary key.
template <class... Properties>
void CopyLabels(const ScriptLabelReader& label, const ObjectPtr& description,
                const Properties&... properties) {
  const auto copy = [&]<class Property>(const Property& property) {
    if constexpr (std::same_as<Property, BoolProperty>) {
      CopyLabelBoolToDictionary(label, description, property);
    } else if constexpr (std::same_as<Property, IntProperty>) {
      CopyLabelIntToDictionary(label, description, property);
    } else if constexpr (std::same_as<Property, RealProperty>) {
      CopyLabelDoubleToDictionary(label, description, property);
    } else {
      CopyLabelStringToDictionary(label, description, property);
    }
  };
  (copy(properties), ...);
}

/// "Orientation", as the integer that the registry compares.
void SetOrientationNumber(const ObjectPtr& description, Orientation orientation);

}  // namespace brod
