/*
 * Makes an object for an announced class that offers services, and lists it under each service ID
 * in order of announcement. The registry's references keep the objects alive until it is cleared.
 */
#include "headless/objects/service_registry.h"

#include <algorithm>

namespace headless {

void ServiceRegistry::Announce(const ClassResource& resource) {
  const bool isProvider = std::ranges::count(resource.interfaces, IServiceProvider::kIID,
                                             &InterfaceBinding::interface) > 0;
  if (!isProvider && resource.services.empty()) return;

  const InterfacePtr<ITWUnknown> object = host::ObjectModel().CreateObject(resource.id);
  if (isProvider) Add(Query<IServiceProvider>(object)->GetServiceID(), object);
  for (const ServiceID service : resource.services) Add(service, object);
}

void ServiceRegistry::Add(ServiceID service, InterfacePtr<ITWUnknown> object) {
  objects_[service].push_back(std::move(object));
}

// The map is already empty when the objects die, so a destructor that asks the registry finds no
// half-destroyed list.
void ServiceRegistry::Clear() { std::exchange(objects_, {}); }

std::vector<InterfacePtr<ITWUnknown>> ServiceRegistry::GetServiceObjects(ServiceID service) {
  return objects_[service];
}

}  // namespace headless
