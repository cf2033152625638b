#pragma once

#include "host/lx_file.h"

namespace headless {

struct StandardFolders {
  /// Holds the application's configuration files.
  LXFile application;
  /// Holds the user's settings folders.
  LXFile settings;
  LXFile temporary;

  /// The executable's folder, $XDG_CONFIG_HOME and $TMPDIR, or the usual stand-ins for those.
  static StandardFolders FromEnvironment();
};

/// The folder of the running program.
LXFile ExecutableFolder();

/// `path` as seen from the working folder. For what the user types, and nothing else.
LXFile MakeAbsolute(const std::string& path);

}  // namespace headless
