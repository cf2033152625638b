#pragma once

#include "html/handlers/base_handler.h"

namespace brod {

inline constexpr ClassID kImageSequenceHandlerClass{0x21981};

/// Makes an image sequence an object element with a data file, which flows into the item's region.
class BrodLoomImageSequenceExportHandler final : public BrodLoomBaseExportHandler {
 public:
  static constexpr ImplementationID kID{0x21916};

  using BrodLoomBaseExportHandler::BrodLoomBaseExportHandler;

 private:
  void RegisterOwnEvents(LoomHandlerRegistry& registry) override;
  bool ClaimsPageItem(LoomExportContext& context, const ScriptLabelReader& item) override;
  LoomAnswer ChooseExportMode(LoomExportContext& context) override;
  LoomAnswer WriteClaimedItem(LoomExportContext& context, const ScriptLabelReader& item) override;

  ErrorCode WriteImageSequenceOverlay(LoomExportContext& context, const ScriptLabelReader& label,
                                      WideView id);
};

}  // namespace brod
