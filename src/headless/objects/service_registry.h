#pragma once

#include <map>

#include "host/object_model.h"

namespace headless {

class ServiceRegistry final : public CTWUnknown<IServiceRegistry> {
 public:
  using CTWUnknown::CTWUnknown;

  /// Makes and lists the one object of a declared class, if the class announces any service.
  void Announce(const ClassResource& resource);
  void Add(ServiceID service, InterfacePtr<ITWUnknown> object);
  /// Lets go of every service object.
  void Clear();

  std::vector<InterfacePtr<ITWUnknown>> GetServiceObjects(ServiceID service) override;

 private:
  std::map<ServiceID, std::vector<InterfacePtr<ITWUnknown>>> objects_;
};

}  // namespace headless
