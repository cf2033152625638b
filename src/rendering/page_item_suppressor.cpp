/*
 * Answers the draw events of listed items so that the host leaves them out of output.
 * SuppressPageItems puts the list on a new handler object, and the returned scope keeps that
 * handler at work.
 */
#include "rendering/page_item_suppressor.h"

#include <algorithm>

namespace brod {

void BrodPageItemSuppressorDEH::AttachHandler(IDrwEvtDispatcher& dispatcher) {
  for (const DrawEventID event : kItemDrawEvents) {
    dispatcher.RegisterHandler(event, *this, DrawEventPriority::kEarly);
  }
}

void BrodPageItemSuppressorDEH::DetachHandler(IDrwEvtDispatcher& dispatcher) {
  for (const DrawEventID event : kItemDrawEvents) dispatcher.UnregisterHandler(event, *this);
  fetched_ = false;
  items_ = nullptr;
}

bool BrodPageItemSuppressorDEH::OnDrawEvent(DrawEventID event, const DrawEventData& data) {
  // Looks for the list once, at the first event. Without one `items_` stays null and nothing is
  // suppressed. DetachHandler resets both fields, so a later attachment looks again.
  if (!std::exchange(fetched_, true)) {
    if (const auto list = Query<IUIDListData>(this)) items_ = list->GetList();
  }
  return data.IsForOutput() && std::ranges::count(kItemDrawEvents, event) > 0 && items_ &&
         std::ranges::count(*items_, data.object) > 0;
}

DrawEventHandlerScope SuppressPageItems(const UIDList& items) {
  return DrawEventHandlerScope(
      items.empty() ? nullptr : host::CreateListHandler(kPageItemSuppressorClass, items));
}

}  // namespace brod
