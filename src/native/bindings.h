#pragma once

// The dictionaries that say how a container or a button behaves.

#include "native/overlay_records.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// The "Type" of an entry of "Bindings".
inline constexpr std::int32_t kOnEventBindingType = 0;
inline constexpr std::int32_t kMatchingBindingType = 1;

ObjectPtr MakeActionParameter(WideView key, WideView value);
ObjectPtr MakeActionFlag(WideView key, bool value);

/// An entry of "Bindings" that runs `actions`, one after the other, on `event`.
ObjectPtr MakeEventBinding(WideView event, const std::vector<ObjectPtr>& actions);

ObjectPtr BuildButtonActionDictionary(const ButtonActionParam& action,
                                      const OverlayNameMap& nameMap);

}  // namespace brod
