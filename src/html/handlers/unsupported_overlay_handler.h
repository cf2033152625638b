#pragma once

#include "html/handlers/base_handler.h"

namespace brod {

inline constexpr ClassID kUnsupportedOverlayHandlerClass{0x21984};

/// Notes the overlays that an HTML article can only show as still pictures, and claims none.
class BrodLoomUnsupportedOverlayHandler final : public BrodLoomBaseExportHandler {
 public:
  static constexpr ImplementationID kID{0x2191E};

  using BrodLoomBaseExportHandler::BrodLoomBaseExportHandler;

 private:
  bool ClaimsPageItem(LoomExportContext& context, const ScriptLabelReader& item) override;
};

}  // namespace brod
