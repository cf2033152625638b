#include "api/resources/resources.h"
#include "shared/error_codes.h"

namespace brod {

std::span<const ErrorTextResource> ErrorTextTable() {
  static constexpr ErrorTextResource kTexts[] = {
      {kNoDocumentErr, u"There is no document to export. Open one and try again."},
  };
  return kTexts;
}

}  // namespace brod
