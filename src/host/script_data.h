#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "host/lx_file.h"
#include "host/unknown.h"

/// The four-character code of a script method, parameter, property or enumeration value.
enum class ScriptID : std::uint32_t {};

consteval ScriptID MakeScriptID(const char (&code)[5]) {
  std::uint32_t id = 0;
  for (int at = 0; at < 4; ++at) id = id << 8 | static_cast<unsigned char>(code[at]);
  return ScriptID{id};
}

struct ScriptData;
/// A record travels as a list of lists, each of a key text and a value.
using ScriptList = std::vector<ScriptData>;

/// A value that passes between a script and a plug-in. A default one holds nothing.
struct ScriptData {
  std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, WideString, LXFile, LXTime,
               ScriptID, InterfacePtr<ITWUnknown>, ScriptList>
      value;

  /// Null when the value is of another kind.
  template <class Kind>
  const Kind* As() const {
    return std::get_if<Kind>(&value);
  }
};
