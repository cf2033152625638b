#pragma once

#include <string>

#include "cli/command_session.h"

namespace cli {

struct ScriptFlags {
  std::string script;
  bool save = false;
};

/// Prints one line for each call. Documents are saved only when every call has succeeded.
ExitStatus RunScript(const CommandSession& session, const ScriptFlags& flags);

/// The form of a script and the names that it may use, for which the module is loaded.
std::string ScriptHelp();

}  // namespace cli
