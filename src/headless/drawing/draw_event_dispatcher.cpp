/*
 * Keeps the handlers of all events in one list sorted by priority, and tells those of a given
 * event in list order. Entries are matched by event and handler object, so a handler has at most
 * one entry per event.
 */
#include "headless/drawing/draw_event_dispatcher.h"

#include <algorithm>

namespace headless {

auto DrawEventDispatcher::Find(DrawEventID event, const IDrwEvtHandler& handler)
    -> std::vector<Registration>::iterator {
  return std::ranges::find_if(registrations_, [&](const Registration& registration) {
    return registration.event == event && registration.handler.get() == &handler;
  });
}

void DrawEventDispatcher::RegisterHandler(DrawEventID event, IDrwEvtHandler& handler,
                                          DrawEventPriority priority) {
  UnregisterHandler(event, handler);
  // Goes after entries of equal priority, so equals are told in order of registration: among
  // priorities 1, 2, 2, 3, a new 2 lands at index 3.
  const auto place =
      std::ranges::upper_bound(registrations_, priority, {}, &Registration::priority);
  registrations_.insert(place, {event, priority, InterfacePtr(&handler)});
}

void DrawEventDispatcher::UnregisterHandler(DrawEventID event, IDrwEvtHandler& handler) {
  if (const auto found = Find(event, handler); found != registrations_.end()) {
    registrations_.erase(found);
  }
}

bool DrawEventDispatcher::Dispatch(DrawEventID event, const DrawEventData& data) {
  // A handler may register and unregister others.
  std::vector<InterfacePtr<IDrwEvtHandler>> handlers;
  for (const Registration& registration : registrations_) {
    if (registration.event == event) handlers.push_back(registration.handler);
  }
  bool handled = false;
  for (const auto& handler : handlers) {
    // Looked up again because an earlier handler may have unregistered this one. A true result
    // doesn't stop the remaining handlers.
    if (Find(event, *handler) != registrations_.end()) handled |= handler->OnDrawEvent(event, data);
  }
  return handled;
}

}  // namespace headless
