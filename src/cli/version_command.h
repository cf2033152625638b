#pragma once

#include "cli/command_session.h"

namespace cli {

/// Prints the name, the version and the file of the loaded plug-in.
ExitStatus PrintVersion(const CommandSession& session);

}  // namespace cli
