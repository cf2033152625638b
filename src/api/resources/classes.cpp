#include "api/error_string_service.h"
#include "api/resources/resources.h"
#include "shared/export_warnings.h"

namespace brod {

std::span<const ImplementationFactory> FactoryList() {
  static constexpr ImplementationFactory kFactories[] = {
      FactoryFor<BrodIntListData>(),  //
      FactoryFor<BroadsheetErrorStringService>(),
  };
  return kFactories;
}

std::span<const ClassResource> ClassTable() {
  static const ClassResource kClasses[] = {
      {kSessionClass, {Bind<IIntList, BrodIntListData>()}},
      {kErrorStringServiceClass,
       {Bind<IErrorStringService, BroadsheetErrorStringService>()},
       {kErrorStringService}},
  };
  return kClasses;
}

}  // namespace brod
