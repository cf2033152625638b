/*
 * Creates handlers that carry an item list, and keeps a handler registered for a scope's lifetime.
 */
#include "host/draw_events.h"

InterfacePtr<IDrwEvtHandler> host::CreateListHandler(ClassID id, UIDList items) {
  auto handler = CreateObject<IDrwEvtHandler>(id);
  // A class without this interface still yields its handler, and the items are dropped.
  if (const auto data = Query<IUIDListData>(handler)) data->SetList(std::move(items));
  return handler;
}

DrawEventHandlerScope::DrawEventHandlerScope(InterfacePtr<IDrwEvtHandler> handler)
    : handler_(std::move(handler)) {
  if (handler_) handler_->AttachHandler(host::DrawEvents());
}

DrawEventHandlerScope::DrawEventHandlerScope(ClassID id)
    : DrawEventHandlerScope(host::CreateObject<IDrwEvtHandler>(id)) {}

DrawEventHandlerScope::~DrawEventHandlerScope() {
  if (handler_) handler_->DetachHandler(host::DrawEvents());
}
