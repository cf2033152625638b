/*
 * Prints one line about the loaded plug-in to stdout, in the form "Name 2.1 (path)".
 */
#include "cli/version_command.h"

#include <fmt/core.h>

namespace cli {

ExitStatus PrintVersion(const CommandSession& session) {
  const PlugInInfo info = session.plugIn.Info();
  // A plug-in that states no version is printed with the default numbers of VersionPair.
  const VersionPair version = info.version.value_or(VersionPair{});
  fmt::print("{} {}.{} ({})\n", ToUtf8(info.name), version.major, version.minor,
             session.plugIn.ResourceFile().Native());
  return ExitStatus::kDone;
}

}  // namespace cli
