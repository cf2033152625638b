/*
 * Turns the host's draw events during a render into calls on the setup providers. AttachHandler
 * takes the set-up and registers for the events, OnDrawEvent sorts them, and items go through
 * OfferItem to Ask. If the set-up wants it, the start and end of a spread become page calls, in
 * the order OpenPage, BeginPageDraw, the items, EndPageDraw, ClosePage. A failure sets aborted_,
 * which answers the abort checks that follow.
 */
#include "overlays/draw_event_dispatch.h"

#include "host/error_utils.h"
#include "host/hierarchy.h"

namespace brod {
namespace {

using Provider = IBroadsheetSetupProvider;

// The spread must have a child, since front() of an empty list is undefined.
UIDRef FirstPageOf(UIDRef spread) { return host::Hierarchy().GetChildren(spread).front(); }

}  // namespace

void BroadsheetDEH::AttachHandler(IDrwEvtDispatcher& dispatcher) {
  // This is a copy, so SetSetup has to come before attachment. DetachHandler reads
  // wantsDrawBeginEnd from the same copy and so unregisters just what was registered here.
  setup_ = Query<IBroadsheetDEHData>(this)->GetSetup();
  aborted_ = false;
  pageIndex_ = 0;

  dispatcher.RegisterHandler(DrawEventID::kItem, *this, DrawEventPriority::kEarly);
  dispatcher.RegisterHandler(DrawEventID::kAbortCheck, *this, DrawEventPriority::kEarly);
  if (setup_.wantsDrawBeginEnd) {
    dispatcher.RegisterHandler(DrawEventID::kBeginSpread, *this, DrawEventPriority::kLast);
    dispatcher.RegisterHandler(DrawEventID::kEndSpread, *this, DrawEventPriority::kFirst);
  }
}

void BroadsheetDEH::DetachHandler(IDrwEvtDispatcher& dispatcher) {
  dispatcher.UnregisterHandler(DrawEventID::kItem, *this);
  dispatcher.UnregisterHandler(DrawEventID::kAbortCheck, *this);
  if (setup_.wantsDrawBeginEnd) {
    dispatcher.UnregisterHandler(DrawEventID::kBeginSpread, *this);
    dispatcher.UnregisterHandler(DrawEventID::kEndSpread, *this);
  }
}

bool BroadsheetDEH::OnDrawEvent(DrawEventID event, const DrawEventData& data) {
  if (!data.IsForOutput()) return false;
  switch (event) {
    case DrawEventID::kItem:
      return OfferItem(data.object);
    case DrawEventID::kAbortCheck:
      return aborted_;
    case DrawEventID::kBeginSpread:
      return AbortOnFailure(BeginSpread(data.object));
    case DrawEventID::kEndSpread:
      // EndSpread gets the index from before the increment, the same that OpenPage had: 0 for the
      // first spread, 1 for the second.
      return AbortOnFailure(EndSpread(data.object, pageIndex_++));
    default:
      return false;
  }
}

/// Every provider hears of the item, whatever those before it have answered.
bool BroadsheetDEH::OfferItem(UIDRef item) {
  bool handled = false;
  for (const auto& provider : setup_.providers) {
    const SetupAnswer answer = Ask(*provider, item);
    // An error also counts as handled, but it stops nothing here; the drawing learns of it at the
    // next kAbortCheck.
    if (answer == SetupAnswer::kError) aborted_ = true;
    if (answer == SetupAnswer::kError || answer == SetupAnswer::kHandled) handled = true;
  }
  return handled;
}

// In discovery a provider that has IBroadsheetSetupProvider2 gets the call with context, and the
// others get the plain one. The other passes make the plain call for all, with a
// CurrentProviderScope that lasts until the provider has answered.
SetupAnswer BroadsheetDEH::Ask(Provider& provider, UIDRef item) const {
  if (setup_.pass != DrawPass::kDiscovery) {
    const CurrentProviderScope current(setup_.creator, provider);
    return provider.SetupOverlay(item, setup_.pass, setup_.creator);
  }
  if (const auto second = Query<IBroadsheetSetupProvider2>(&provider)) {
    return second->SetupOverlayWithContext(item, setup_.pass, setup_.creator);
  }
  return provider.SetupOverlay(item, setup_.pass, setup_.creator);
}

ErrorCode BroadsheetDEH::BeginSpread(UIDRef spread) const {
  IDocument& document = *spread.database;
  const UIDRef page = FirstPageOf(spread);
  BROD_TRY(CallSetupProviders(setup_.providers, &Provider::OpenPage, document, page, pageIndex_,
                              setup_.creator));
  return CallSetupProviders(setup_.providers, &Provider::BeginPageDraw, document, page,
                            setup_.pass);
}

ErrorCode BroadsheetDEH::EndSpread(UIDRef spread, int pageIndex) const {
  IDocument& document = *spread.database;
  const UIDRef page = FirstPageOf(spread);
  BROD_TRY(
      CallSetupProviders(setup_.providers, &Provider::EndPageDraw, document, page, setup_.pass));
  return CallSetupProviders(setup_.providers, &Provider::ClosePage, document, page, pageIndex,
                            setup_.creator);
}

/// A draw event cannot answer with a code, so the global error carries it to the PDF export.
bool BroadsheetDEH::AbortOnFailure(ErrorCode code) {
  if (code == kSuccess) return false;
  ErrorUtils::TWSetGlobalErrorCode(code);
  aborted_ = true;
  return true;
}

}  // namespace brod
