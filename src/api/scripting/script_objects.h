#pragma once

#include "host/script_data.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// The typed value for a script's value. A list of pairs that each start with a text becomes a
/// dictionary, and any other list, the empty one too, an array. Empty when the value is or holds
/// a kind that has no counterpart: nothing, a date, an enumeration or a script object.
ObjectPtr ScriptValueToObject(const ScriptData& value, const ScriptContext& context);

}  // namespace brod
