#pragma once

#include <memory>
#include <vector>

#include "host/session.h"

/// Makes one implementation for the object that is to own it.
struct ImplementationFactory {
  ImplementationID id;
  std::unique_ptr<ITWUnknown> (*create)(ITWUnknown& object);
};

template <class Implementation>
constexpr ImplementationFactory FactoryFor() {
  return {Implementation::kID, [](ITWUnknown& object) -> std::unique_ptr<ITWUnknown> {
            return std::make_unique<Implementation>(object);
          }};
}

/// Says which implementation answers an interface. An implementation that is bound to several
/// interfaces of a class exists once in each object.
struct InterfaceBinding {
  InterfaceID interface;
  ImplementationID implementation;
};

template <class Interface, std::derived_from<Interface> Implementation>
constexpr InterfaceBinding Bind() {
  return {Interface::kIID, Implementation::kID};
}

/// Declares a class or, when the class exists already, adds to it.
struct ClassResource {
  ClassID id;
  std::vector<InterfaceBinding> interfaces;
  /// The service registry keeps one object of the class and lists it under each of these.
  std::vector<ServiceID> services = {};
};

class IObjectModel : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x102};

  /// False when the ID is taken.
  [[nodiscard]] virtual bool RegisterFactory(const ImplementationFactory& factory) = 0;

  /// Null for an unknown class. Its implementations are made when they are first asked for.
  virtual InterfacePtr<ITWUnknown> CreateObject(ClassID id) = 0;
  /// The class that the object was made of, whichever of its interfaces is given.
  virtual ClassID GetClass(const ITWUnknown& object) const = 0;
  /// The plug-in that declared the object's class; 0 for the host's own.
  virtual PluginID GetPluginID(const ITWUnknown& object) const = 0;
};

/// Lets an object announce a service itself, beside those that its class lists.
class IServiceProvider : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x121};

  /// The registry lists the object under this too.
  virtual ServiceID GetServiceID() const = 0;
};

class IServiceRegistry : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x120};

  /// The objects that announce `service`, in the order in which their classes were declared.
  virtual std::vector<InterfacePtr<ITWUnknown>> GetServiceObjects(ServiceID service) = 0;
};

namespace host {

inline IObjectModel& ObjectModel() { return Service<IObjectModel>(); }
inline IServiceRegistry& ServiceRegistry() { return Service<IServiceRegistry>(); }

/// Interface `T` of a new object; null when the class is unknown or lacks it.
template <class T>
InterfacePtr<T> CreateObject(ClassID id) {
  return Query<T>(ObjectModel().CreateObject(id));
}

/// Interface `T` of each object that announces `service` and has it.
template <class T>
std::vector<InterfacePtr<T>> QueryServices(ServiceID service) {
  std::vector<InterfacePtr<T>> providers;
  for (const auto& object : ServiceRegistry().GetServiceObjects(service)) {
    if (auto provider = Query<T>(object)) providers.push_back(std::move(provider));
  }
  return providers;
}

}  // namespace host
