#pragma once

#include <optional>
#include <span>

#include "host/error_code.h"
#include "host/lx_file.h"
#include "host/object_model.h"
#include "host/script_names.h"

struct VersionPair {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
};

struct PlugInInfo {
  PluginID id{};
  WideString name;
  std::optional<VersionPair> version;
  /// The version of the host that the plug-in was built for.
  std::optional<VersionPair> hostVersion;
};

/// The text for a key of `host::Translate`. "^1", "^2" and so on stand for parameters.
struct TextResource {
  WideView key;
  WideView text;
};

struct ErrorTextResource {
  ErrorCode code;
  WideView text;
};

/// What a plug-in declares to the host. The tables live as long as its module.
struct PlugInResources {
  std::span<const ClassResource> classes;
  std::span<const TextResource> texts;
  std::span<const ErrorTextResource> errorTexts;
  std::span<const ScriptProviderResource> scriptNames;
};

/// The one object that a module hands out.
class IPlugIn {
 public:
  /// The same at every call, before `Load` too.
  virtual PlugInInfo Info() const = 0;
  virtual PlugInResources Resources() const = 0;
  /// The module's own file.
  virtual LXFile ResourceFile() const = 0;

  /// Connects to the session and registers the plug-in's factories with its object model.
  virtual ErrorCode Load(ISession& session) = 0;
  /// Called after the last of the plug-in's implementations is gone.
  virtual void Unload() = 0;

 protected:
  ~IPlugIn() = default;
};

/// The only symbol that a module exports.
inline constexpr char kPlugInEntryPoint[] = "GetPlugIn";
using PlugInEntryPoint = IPlugIn* (*)();

/// The loaded plug-ins.
class IPlugInList : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x103};

  /// Null for a plug-in that is not loaded.
  virtual const IPlugIn* Find(PluginID id) const = 0;
};

/// Hears when its plug-in has been loaded, and when the session is about to end.
class IStartupShutdownService : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x104};

  virtual void Startup() = 0;
  virtual void Shutdown() = 0;
};

inline constexpr ServiceID kStartupShutdownService{0x104};

namespace host {

inline const IPlugInList& PlugIns() { return Service<IPlugInList>(); }

}  // namespace host
