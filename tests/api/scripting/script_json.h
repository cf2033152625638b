#pragma once

#include "headless/scripting/script_values.h"

namespace test {

inline const ScriptContext kScriptContext{LXFile(u"/desk")};

/// The value that a script in the folder "/desk" would write so.
inline ScriptData ScriptValue(std::string_view json) {
  const headless::ScriptNode node = headless::ParseScript(json);
  return headless::ScriptValueReader(kScriptContext, {}).Read({node});
}

inline ScriptList ScriptRecord(std::string_view json) {
  return std::get<ScriptList>(ScriptValue(json).value);
}

}  // namespace test
