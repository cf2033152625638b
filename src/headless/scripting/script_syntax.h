#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "headless/document/lecd/document_error.h"
#include "host/script_data.h"

namespace headless {

/// A script is refused as a document is: in one line that says where.
using ScriptError = DocumentError;

/// A JSON value in a script. The members of an object keep their order, as a record's pairs must.
struct ScriptNode {
  enum class Kind { kScalar, kList, kObject };

  Kind kind = Kind::kScalar;
  /// Its key in its object, or its index in its list.
  std::string step;
  /// Null, a boolean, a number or a text.
  ScriptData scalar;
  std::vector<ScriptNode> children;

  /// Null unless this is an object with that member.
  const ScriptNode* Find(std::string_view key) const;
};

/// A node together with the way to it. Asking it for what it is not throws a `ScriptError`.
struct ScriptPlace {
  const ScriptNode& node;
  /// Null at the top.
  const ScriptPlace* parent = nullptr;

  ScriptPlace Enter(const ScriptNode& child) const { return {child, this}; }
  /// As a JSON pointer.
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& problem) const;

  const WideString& Text() const;
  /// A member that the object must have.
  ScriptPlace Require(std::string_view key) const;
  /// Fails unless this is an object with no other keys.
  void AllowKeys(std::initializer_list<std::string_view> keys) const;
};

/// Throws a `ScriptError` for what is no JSON, has a key twice, or is nested absurdly deep.
ScriptNode ParseScript(std::string_view text);

}  // namespace headless
