#pragma once

#include "export/package/plug_in_version_helper.h"
#include "host/plug_in.h"

namespace brod {

class BroadsheetStartupShutdown final : public CTWUnknown<IStartupShutdownService> {
 public:
  static constexpr ImplementationID kID{0x21910};

  using CTWUnknown::CTWUnknown;

  /// Everything that the whole process shares is made on first use. What killed runs left is the
  /// host's file layer's to take away (see `IFileSystem::CreateUniqueFolder`).
  void Startup() override {}
  void Shutdown() override { brod_package::DestroyPlugInVersionHelper(); }
};

inline constexpr ClassID kStartupShutdownClass{0x219A0};

}  // namespace brod
