#pragma once

#include "host/draw_events.h"

namespace brod {

inline constexpr ClassID kPageItemSuppressorClass{0x2190A};

/// Keeps the items of its object's `IUIDListData` out of what is drawn for output.
class BrodPageItemSuppressorDEH final : public CTWUnknown<IDrwEvtHandler> {
 public:
  static constexpr ImplementationID kID{0x2190F};

  using CTWUnknown::CTWUnknown;

  void AttachHandler(IDrwEvtDispatcher& dispatcher) override;
  void DetachHandler(IDrwEvtDispatcher& dispatcher) override;
  bool OnDrawEvent(DrawEventID event, const DrawEventData& data) override;

 private:
  bool fetched_ = false;
  const UIDList* items_ = nullptr;
};

/// Until the scope ends, `items` and all that they hold are not drawn.
DrawEventHandlerScope SuppressPageItems(const UIDList& items);

}  // namespace brod
