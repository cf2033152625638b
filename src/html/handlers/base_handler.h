#pragma once

#include <optional>

#include "host/html_handlers.h"
#include "html/export_data.h"
#include "overlays/overlay_properties.h"

namespace brod {

// On one event, the lower priority is called first.
inline constexpr double kBeforeExporterPriority = -20000;
inline constexpr double kAfterExporterPriority = 10000;
/// Each of these builds on the effects that the one before it has left.
inline constexpr double kSlideshowEffectsPriority = 10000;
inline constexpr double kMediaEffectsPriority = 10050;
inline constexpr double kInitialEffectsPriority = 10100;

/// What all handlers do: they hold the session from its start to its end, and claim page items.
/// Outside a session that makes overlays, a handler registers for nothing.
class BrodLoomBaseExportHandler : public CTWUnknown<ILoomExportHandler> {
 public:
  using CTWUnknown::CTWUnknown;

  void RegisterEvents(LoomHandlerRegistry& registry) final;
  LoomAnswer HandleEvent(LoomExportContext& context, LoomEvent event) final;

 protected:
  /// There is one whenever an operation below is called for an event.
  brod_loom::ILoomCallback& Callback() const { return *callback_; }

 private:
  virtual void RegisterOwnEvents(LoomHandlerRegistry& /*registry*/) {}
  virtual bool ClaimsPageItem(LoomExportContext& context, const ScriptLabelReader& item) = 0;

  virtual LoomAnswer ChooseExportMode(LoomExportContext& context);
  virtual LoomAnswer WriteClaimedItem(LoomExportContext& context, const ScriptLabelReader& item);
  virtual ErrorCode CompleteDocument(LoomExportContext& /*context*/) { return kSuccess; }
  /// Drops what the handler has gathered about a page.
  virtual void ForgetPage() {}

  void OfferItem(LoomExportContext& context);

  LoomCallbackPtr callback_;
  std::optional<ScriptLabelReader> claimedItem_;
};

}  // namespace brod
