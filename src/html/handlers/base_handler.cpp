/*
 * Gives the overlay handlers their common course through an export. The session is picked up at
 * the export's start, each page item is offered to the derived handler, and a claim lasts until
 * that item ends. Mode and write events reach the derived class only while a claim is held.
 * Completing a document passes failures to the session and then clears the page's data.
 */
#include "html/handlers/base_handler.h"

#include "host/labels.h"

namespace brod {
namespace {

constexpr double kOrdinaryPriority = 0;
// Claims are made before handlers of ordinary priority see the item, but after those at
// kBeforeExporterPriority.
constexpr double kClaimPriority = -10000;

}  // namespace

void BrodLoomBaseExportHandler::RegisterEvents(LoomHandlerRegistry& registry) {
  if (!IsOverlayGenerationOn(registry.GetExporter())) return;
  registry.Register(*this, kLoomEventExportStart, kOrdinaryPriority);
  registry.Register(*this, kLoomEventItemStart, kClaimPriority);
  // The late priority keeps the claim in place while earlier handlers of the same event run.
  registry.Register(*this, kLoomEventItemEnd, kAfterExporterPriority);
  registry.Register(*this, kLoomEventExportEnd, kOrdinaryPriority);
  RegisterOwnEvents(registry);
}

LoomAnswer BrodLoomBaseExportHandler::HandleEvent(LoomExportContext& context, LoomEvent event) {
  switch (event) {
    case kLoomEventExportStart:
      // An export that was cut short may have left items of a document that is closed by now.
      ForgetPage();
      callback_ = CallbackOf(*this);
      return LoomAnswer::kHandled;
    case kLoomEventItemStart:
      OfferItem(context);
      return LoomAnswer::kHandled;
    case kLoomEventItemExportMode:
      return claimedItem_ ? ChooseExportMode(context) : LoomAnswer::kNotHandled;
    case kLoomEventItemWrite:
      return claimedItem_ ? WriteClaimedItem(context, *claimedItem_) : LoomAnswer::kNotHandled;
    case kLoomEventItemEnd:
      claimedItem_.reset();
      return LoomAnswer::kHandled;
    case kLoomEventDocumentComplete:
      if (!callback_) break;
      // The exporter runs on after a failure; the code waits in the session until EndExport
      // answers it.
      if (const ErrorCode code = CompleteDocument(context); code != kSuccess) {
        callback_->SetErrorCode(code);
      }
      ForgetPage();
      return LoomAnswer::kHandled;
    case kLoomEventExportEnd:
      // The handler outlives the export, so it must let go of its share in the session.
      callback_ = nullptr;
      break;
  }
  return LoomAnswer::kNotHandled;
}

LoomAnswer BrodLoomBaseExportHandler::ChooseExportMode(LoomExportContext& /*context*/) {
  return LoomAnswer::kNotHandled;
}

LoomAnswer BrodLoomBaseExportHandler::WriteClaimedItem(LoomExportContext& /*context*/,
                                                       const ScriptLabelReader& /*item*/) {
  return LoomAnswer::kNotHandled;
}

void BrodLoomBaseExportHandler::OfferItem(LoomExportContext& context) {
  // Cleared before any early return, so that an unclaimed item never inherits the claim of the one
  // before.
  claimedItem_.reset();
  const UIDRef item = context.GetCurrentPageItem();
  if (!callback_ || !host::Labels().CanHaveLabels(item)) return;
  ScriptLabelReader label(item);
  if (ClaimsPageItem(context, label)) claimedItem_ = std::move(label);
}

}  // namespace brod
