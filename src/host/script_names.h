#pragma once

// What a plug-in tells the host about its scripting interface. A script may use an element's code
// or its name; the descriptions are for the host's help.

#include <string_view>
#include <vector>

#include "host/script_data.h"
#include "host/unknown.h"

struct ScriptParameterResource {
  ScriptID id;
  std::string_view name;
  std::string_view description;
  bool optional = false;
};

/// What a call is meant to be aimed at.
enum class ScriptTarget { kApplication, kDocument, kPageItem };

/// A method or a property.
struct ScriptMemberResource {
  ScriptID id;
  std::string_view name;
  std::string_view description;
  std::vector<ScriptParameterResource> parameters = {};
  ScriptTarget target = ScriptTarget::kApplication;
};

/// All enumerations share one set of names. Any four characters are taken for a code, so a name
/// has another length.
struct ScriptEnumeratorResource {
  ScriptID id;
  std::string_view name;
};

struct ScriptEnumerationResource {
  std::string_view description;
  std::vector<ScriptEnumeratorResource> enumerators;
};

/// The script names of one class, which has an `IScriptProvider`.
struct ScriptProviderResource {
  ClassID provider;
  std::vector<ScriptMemberResource> methods;
  std::vector<ScriptMemberResource> properties = {};
  std::vector<ScriptEnumerationResource> enumerations = {};
};
