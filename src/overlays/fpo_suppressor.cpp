/*
 * Answers true to the draw events of placeholders in output, so that they stay out of the picture,
 * as far as the filter set through `CreateFpoSuppressor` selects their kind.
 */
#include "overlays/fpo_suppressor.h"

#include "overlays/fpo_file.h"

namespace brod {

InterfacePtr<IDrwEvtHandler> CreateFpoSuppressor(FPOFilterPtr filter) {
  auto handler = host::CreateObject<IDrwEvtHandler>(kFPOSuppressorClass);
  if (const auto data = Query<IBrodFPOSuppressorData>(handler)) data->SetFilter(std::move(filter));
  return handler;
}

void BrodFPOSuppressorDEH::AttachHandler(IDrwEvtDispatcher& dispatcher) {
  for (const DrawEventID event : kItemDrawEvents) {
    dispatcher.RegisterHandler(event, *this, DrawEventPriority::kEarly);
  }
}

void BrodFPOSuppressorDEH::DetachHandler(IDrwEvtDispatcher& dispatcher) {
  for (const DrawEventID event : kItemDrawEvents) dispatcher.UnregisterHandler(event, *this);
  filter_.reset();
}

bool BrodFPOSuppressorDEH::OnDrawEvent(DrawEventID event, const DrawEventData& data) {
  // Fetched at the first event and kept until `DetachHandler` resets it.
  if (!filter_) filter_ = Query<IBrodFPOSuppressorData>(this)->GetFilter();
  const bool isAboutItem = event == DrawEventID::kItem || event == DrawEventID::kPlacedItem;
  // Tested before the descriptor is read, which means opening the linked file.
  if (!data.IsForOutput() || !isAboutItem) return false;

  const std::optional<FPOOverlayParams> params = GetLinkedFpoDescriptor(data.object);
  const FPOFilterPtr& filter = *filter_;
  // A null filter suppresses placeholders of every kind.
  return params && (!filter || filter->IsSuppressed(params->kind));
}

}  // namespace brod
