#pragma once

// Finds what a word in a script means, in the script names of the loaded plug-ins. A word is a
// name or a four-character code.

#include <optional>
#include <span>
#include <string>

#include "host/script_names.h"

namespace headless {

std::string CodeText(ScriptID id);

enum class MemberKind { kMethod, kProperty };

struct ScriptMember {
  ClassID provider;
  const ScriptMemberResource& resource;
};

std::optional<ScriptMember> FindMember(MemberKind kind, std::string_view word);
std::optional<ScriptID> FindParameter(const ScriptMemberResource& method, std::string_view word);
/// Any code will do, whether a plug-in has declared it or not.
std::optional<ScriptID> FindEnumerator(std::string_view word);

/// A listing of the methods with their parameters, the properties and the enumerations.
std::string DescribeScriptNames(std::span<const ScriptProviderResource> providers);

}  // namespace headless
