#pragma once

#include <map>

#include "headless/objects/host_object.h"

namespace headless {

class ObjectModel final : public CTWUnknown<IObjectModel> {
 public:
  /// `sessionClass` is the class of the object that owns this one, and so is older than it.
  ObjectModel(ITWUnknown& object, const std::shared_ptr<HostObject::Class>& sessionClass);

  /// Declares or adds to a class. False when it names an implementation that has no factory, or
  /// an interface that the class has already.
  [[nodiscard]] bool DeclareClass(const ClassResource& resource, PluginID plugIn = {});
  /// As `CreateObject`, for a host that wants to attach more to the object.
  InterfacePtr<HostObject> CreateHostObject(ClassID id);

  bool RegisterFactory(const ImplementationFactory& factory) override;
  InterfacePtr<ITWUnknown> CreateObject(ClassID id) override { return CreateHostObject(id); }
  ClassID GetClass(const ITWUnknown& object) const override;
  PluginID GetPluginID(const ITWUnknown& object) const override;

 private:
  std::map<ImplementationID, ImplementationFactory> factories_;
  std::map<ClassID, std::shared_ptr<HostObject::Class>> classes_;
};

}  // namespace headless
