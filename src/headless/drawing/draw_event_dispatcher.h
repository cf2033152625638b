/*
 * Declares a dispatcher that stores draw-event handlers by event and priority and passes each
 * dispatched event to the matching ones.
 */
#pragma once

#include <vector>

#include "host/draw_events.h"

namespace headless {

class DrawEventDispatcher final : public CTWUnknown<IDrwEvtDispatcher> {
 public:
  using CTWUnknown::CTWUnknown;

  // True for a registration of any event, so a dispatch may still find no handler.
  bool HasHandlers() const { return !registrations_.empty(); }

  void RegisterHandler(DrawEventID event, IDrwEvtHandler& handler,
                       DrawEventPriority priority) override;
  void UnregisterHandler(DrawEventID event, IDrwEvtHandler& handler) override;
  // True if at least one handler returned true; handlers registered during the call wait for the
  // next one.
  bool Dispatch(DrawEventID event, const DrawEventData& data) override;

 private:
  struct Registration {
    DrawEventID event;
    DrawEventPriority priority;
    InterfacePtr<IDrwEvtHandler> handler;
  };

  /// The end when there is none.
  std::vector<Registration>::iterator Find(DrawEventID event, const IDrwEvtHandler& handler);

  /// In the order in which they are told.
  std::vector<Registration> registrations_;
};

}  // namespace headless
