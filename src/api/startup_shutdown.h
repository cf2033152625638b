#pragma once

#include "export/package/plug_in_version_helper.h"
#include "host/file_system.h"
#include "host/plug_in.h"
#include "shared/temporary_names.h"

namespace brod {

class BroadsheetStartupShutdown final : public CTWUnknown<IStartupShutdownService> {
 public:
  static constexpr ImplementationID kID{0x21910};

  using CTWUnknown::CTWUnknown;

  /// Everything that the whole process shares is made on first use. What killed runs left in the
  /// temporary folder goes, so that nothing of theirs outlives the next start.
  void Startup() override {
    IFileSystem& files = host::Files();
    for (const UniqueName& shape : kTemporaryNames) {
      files.RemoveAbandoned(files.GetTemporaryFolder(), shape);
    }
  }
  void Shutdown() override { brod_package::DestroyPlugInVersionHelper(); }
};

inline constexpr ClassID kStartupShutdownClass{0x219A0};

}  // namespace brod
