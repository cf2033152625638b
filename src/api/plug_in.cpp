/*
 * Presents the plug-in to the host as one object that gives its version and resource tables and
 * handles loading and unloading. Load binds the host's session and then registers the factories,
 * and Unload clears the cached bundler configuration and releases the session. The class table
 * refers to implementations that the factories make, so both lists have to agree.
 */
#include "api/plug_in.h"

#include <dlfcn.h>

#include "api/resources/resources.h"
#include "shared/bundler_configuration.h"
#include "shared/plug_in_id.h"

namespace brod {
namespace {

constexpr VersionPair kVersion{BROD_VERSION_MAJOR, BROD_VERSION_MINOR};
constexpr VersionPair kHostVersion{1, 0};

class BroadsheetPlugIn final : public IPlugIn {
 public:
  PlugInInfo Info() const override {
    return {kBroadsheetPluginID, u"Broadsheet", kVersion, kHostVersion};
  }

  PlugInResources Resources() const override {
    return {ClassTable(), TextTable(), ErrorTextTable(), ScriptNameTable()};
  }

  LXFile ResourceFile() const override {
    Dl_info module{};
    // The constant is part of this module, so looking up its address yields the path of the
    // plug-in's own binary and not of the host's. dladdr returns 0 when it finds no module, and
    // the result is then an empty file.
    return dladdr(&kVersion, &module) ? LXFile::FromNative(module.dli_fname) : LXFile();
  }

  ErrorCode Load(ISession& session) override {
    host::BindSession(&session);
    for (const ImplementationFactory& factory : FactoryList()) {
      // The first factory that the host refuses ends the loading, so the plug-in does not run with
      // only some of its classes usable.
      if (!host::ObjectModel().RegisterFactory(factory)) return kFailure;
    }
    return kSuccess;
  }

  void Unload() override {
    BundlerConfigurationFile::Forget();
    host::BindSession(nullptr);
  }
};

}  // namespace

IPlugIn& ThePlugIn() {
  // The object is built at the first call and shared by later ones, so the reference stays valid
  // after the function returns.
  static BroadsheetPlugIn plugIn;
  return plugIn;
}

}  // namespace brod
