#include "headless/session/application.h"

#include "headless/objects/object_model.h"
#include "headless/objects/service_registry.h"
#include "headless/session/plug_in_list.h"
#include "headless/session/services.h"

namespace headless {
namespace {

class Session final : public CTWUnknown<ISession> {
 public:
  using CTWUnknown::CTWUnknown;

  /// These come last and go first, because what plug-ins add to them uses the services.
  void CreateStandingObjects(ObjectModel& model) {
    workspace_ = CreateEmpty(model, kWorkspaceClass);
    utils_ = CreateEmpty(model, kUtilsClass);
  }
  void ReleaseStandingObjects() {
    utils_ = nullptr;
    workspace_ = nullptr;
  }

  ITWUnknown* Workspace() const override { return workspace_.get(); }
  ITWUnknown* Utils() const override { return utils_.get(); }

 private:
  static InterfacePtr<ITWUnknown> CreateEmpty(ObjectModel& model, ClassID id) {
    return model.DeclareClass({id, {}}) ? model.CreateObject(id) : nullptr;
  }

  InterfacePtr<ITWUnknown> workspace_;
  InterfacePtr<ITWUnknown> utils_;
};

auto StartupShutdownServices() {
  return host::QueryServices<IStartupShutdownService>(kStartupShutdownService);
}

}  // namespace

Application::Application(const StandardFolders& folders) {
  const auto sessionClass = std::make_shared<HostObject::Class>(HostObject::Class{kSessionClass});
  session_ = HostObject::Create(sessionClass);
  Session& session = session_->Attach<Session>();
  host::BindSession(&session);

  ObjectModel& model = session_->Attach<ObjectModel>(sessionClass);
  session_->Attach<ServiceRegistry>();
  session_->Attach<PlugInList>();
  AttachServices(*session_, folders);
  session.CreateStandingObjects(model);
}

Application::~Application() {
  for (const auto& service : StartupShutdownServices()) service->Shutdown();
  host::Service<ServiceRegistry>().Clear();
  host::Service<Session>().ReleaseStandingObjects();

  const std::vector<IPlugIn*> plugIns = host::Service<PlugInList>().All();
  session_->DestroyImplementations();
  for (IPlugIn* plugIn : plugIns) plugIn->Unload();
  host::BindSession(nullptr);
}

ErrorCode Application::LoadPlugIn(IPlugIn& plugIn) {
  const PluginID id = plugIn.Info().id;
  host::Service<PlugInList>().Add(plugIn);
  BROD_TRY(plugIn.Load(host::Service<ISession>()));

  const std::span<const ClassResource> classes = plugIn.Resources().classes;
  for (const ClassResource& resource : classes) {
    if (!host::Service<ObjectModel>().DeclareClass(resource, id)) return kFailure;
  }
  for (const ClassResource& resource : classes) host::Service<ServiceRegistry>().Announce(resource);

  for (const auto& service : StartupShutdownServices()) {
    if (host::ObjectModel().GetPluginID(*service) == id) service->Startup();
  }
  return kSuccess;
}

}  // namespace headless
