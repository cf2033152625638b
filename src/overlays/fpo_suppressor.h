#pragma once

#include <optional>

#include "host/draw_events.h"
#include "shared/overlay_filters.h"

namespace brod {

/// A draw-event handler that keeps placeholders out of one render, with its data.
inline constexpr ClassID kFPOSuppressorClass{0x21903};

class IBrodFPOSuppressorData : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x21901};

  /// Without a filter, every placeholder stays out. The handler looks once, at its first event.
  virtual void SetFilter(FPOFilterPtr filter) = 0;
  virtual FPOFilterPtr GetFilter() const = 0;
};

/// A new suppressor with that filter, for a `DrawEventHandlerScope`.
InterfacePtr<IDrwEvtHandler> CreateFpoSuppressor(FPOFilterPtr filter);

class BrodFPOSuppressorData final : public CTWUnknown<IBrodFPOSuppressorData> {
 public:
  static constexpr ImplementationID kID{0x21904};

  using CTWUnknown::CTWUnknown;

  void SetFilter(FPOFilterPtr filter) override { filter_ = std::move(filter); }
  FPOFilterPtr GetFilter() const override { return filter_; }

 private:
  FPOFilterPtr filter_;
};

class BrodFPOSuppressorDEH final : public CTWUnknown<IDrwEvtHandler> {
 public:
  static constexpr ImplementationID kID{0x21903};

  using CTWUnknown::CTWUnknown;

  void AttachHandler(IDrwEvtDispatcher& dispatcher) override;
  void DetachHandler(IDrwEvtDispatcher& dispatcher) override;
  bool OnDrawEvent(DrawEventID event, const DrawEventData& data) override;

 private:
  /// Nothing until it has been fetched.
  std::optional<FPOFilterPtr> filter_;
};

}  // namespace brod
