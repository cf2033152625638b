/*
 * Keeps factories by implementation ID and classes by class ID, and makes objects from the
 * classes. A factory must be registered before a class that names it is declared, because the
 * declaration copies the factory into the recipes.
 */
#include "headless/objects/object_model.h"

#include <algorithm>

namespace headless {

ObjectModel::ObjectModel(ITWUnknown& object, const std::shared_ptr<HostObject::Class>& sessionClass)
    : CTWUnknown(object), classes_{{sessionClass->id, sessionClass}} {}

bool ObjectModel::DeclareClass(const ClassResource& resource, PluginID plugIn) {
  // A class declared again keeps its first plug-in. Objects made earlier share this record, so
  // they answer the added interfaces too.
  auto& declared = classes_[resource.id];
  if (!declared)
    declared = std::make_shared<HostObject::Class>(HostObject::Class{resource.id, plugIn});

  for (const InterfaceBinding& binding : resource.interfaces) {
    const auto factory = factories_.find(binding.implementation);
    const bool taken = std::ranges::count(declared->recipes, binding.interface,
                                          &HostObject::Recipe::interface) > 0;
    // Bindings ahead of the refused one stay declared.
    if (factory == factories_.end() || taken) return false;
    declared->recipes.push_back({binding.interface, factory->second});
  }
  return true;
}

InterfacePtr<HostObject> ObjectModel::CreateHostObject(ClassID id) {
  const auto found = classes_.find(id);
  return found == classes_.end() ? nullptr : HostObject::Create(found->second);
}

bool ObjectModel::RegisterFactory(const ImplementationFactory& factory) {
  // A second factory with a known ID is refused, and the first stays.
  return factories_.emplace(factory.id, factory).second;
}

ClassID ObjectModel::GetClass(const ITWUnknown& object) const {
  return HostObject::Of(object).GetClass().id;
}

PluginID ObjectModel::GetPluginID(const ITWUnknown& object) const {
  return HostObject::Of(object).GetClass().plugIn;
}

}  // namespace headless
