#pragma once

#include "host/error_utils.h"
#include "shared/plug_in_id.h"

namespace brod {

/// Gives the host the texts of resources/error_texts.cpp.
class BroadsheetErrorStringService final : public CErrorStringService {
 public:
  static constexpr ImplementationID kID{0x2190A};

  explicit BroadsheetErrorStringService(ITWUnknown& object)
      : CErrorStringService(object, kBroadsheetPluginID) {}
};

inline constexpr ClassID kErrorStringServiceClass{0x21930};

}  // namespace brod
