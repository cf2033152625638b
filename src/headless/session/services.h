#pragma once

#include "headless/files/standard_folders.h"
#include "headless/objects/host_object.h"

namespace headless {

/// Gives the session an implementation of every service of the seam.
void AttachServices(HostObject& session, const StandardFolders& folders);

}  // namespace headless
