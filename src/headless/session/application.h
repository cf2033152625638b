#pragma once

#include "headless/files/standard_folders.h"
#include "headless/objects/host_object.h"
#include "host/plug_in.h"

namespace headless {

/// The running host: one session with all its services, for as long as this lives. A process has
/// one at a time.
///
/// `host::Service<T>()` gives the host's own code and tests a service by its headless class, and
/// so the knobs and records that the seam does not have.
class Application : Pinned {
 public:
  explicit Application(const StandardFolders& folders);
  /// Shuts the plug-ins down and unloads them.
  ~Application();

  /// Loads a plug-in, which must outlive this, and runs its start-up services.
  ErrorCode LoadPlugIn(IPlugIn& plugIn);

 private:
  InterfacePtr<HostObject> session_;
};

}  // namespace headless
