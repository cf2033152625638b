#pragma once

#include "html/handlers/base_handler.h"

namespace brod {

inline constexpr ClassID kEffectInitializeHandlerClass{0x21983};

/// The last to see a page. It puts the page's triggers in terms of the events that a viewer fires.
class BrodLoomEffectInitializeHandler final : public BrodLoomBaseExportHandler {
 public:
  static constexpr ImplementationID kID{0x21918};

  using BrodLoomBaseExportHandler::BrodLoomBaseExportHandler;

 private:
  void RegisterOwnEvents(LoomHandlerRegistry& registry) override;
  bool ClaimsPageItem(LoomExportContext& /*context*/, const ScriptLabelReader& /*item*/) override {
    return false;
  }
  ErrorCode CompleteDocument(LoomExportContext& context) override;
};

}  // namespace brod
