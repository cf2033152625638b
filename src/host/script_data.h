#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "host/lx_file.h"
#include "host/uid.h"

/// The four-character code of a script method, parameter, property or enumeration value.
enum class ScriptID : std::uint32_t {};

consteval ScriptID MakeScriptID(const char (&code)[5]) {
  std::uint32_t id = 0;
  for (int at = 0; at < 4; ++at) id = id << 8 | static_cast<unsigned char>(code[at]);
  return ScriptID{id};
}

/// What the values of a request are read against.
struct ScriptContext {
  /// Where a relative path starts.
  LXFile folder;
};

struct ScriptData;
/// A record travels as a list of lists, each of a key text and a value.
using ScriptList = std::vector<ScriptData>;

/// A value that passes between a script and a plug-in. A default one holds nothing. A script
/// object is a page item or the root of a document.
struct ScriptData {
  std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, WideString, LXFile, LXTime,
               ScriptID, UIDRef, ScriptList>
      value;

  /// Null when the value is of another kind.
  template <class Kind>
  const Kind* As() const {
    return std::get_if<Kind>(&value);
  }

  // These also take a value of another kind that means the same, and answer nothing for the rest.
  // The host's code for a value that cannot be read is `kInvalidScriptParameter`.

  /// Also an integer: all but 0 are true.
  std::optional<bool> GetBoolean() const;
  /// Any whole number that fits.
  std::optional<std::int32_t> GetInt32() const;
  /// Any number. Measurements are read so too, since scripts give them in points.
  std::optional<double> GetReal() const;
  /// Also a path as a text. An empty text gives a file without a path.
  std::optional<LXFile> GetFile(const ScriptContext& context) const;
  /// Null for a page item too.
  IDocument* GetDocument() const;
};
