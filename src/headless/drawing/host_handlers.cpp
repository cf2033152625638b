/*
 * Supplies two draw-event handlers and a list of items, and declares them to the object model. One
 * handler claims the paper event; the other answers a spread event by drawing the listed items
 * through the draw manager. The list is bound to the same class as that second handler, which
 * reaches it by querying itself.
 */
#include "headless/drawing/host_handlers.h"

#include <stdexcept>

#include "host/draw_manager.h"
#include "host/hierarchy.h"

namespace headless {
namespace {

class UIDListData final : public CTWUnknown<IUIDListData> {
 public:
  static constexpr ImplementationID kID = kUIDListDataImplementation;

  using CTWUnknown::CTWUnknown;

  void SetList(UIDList items) override { items_ = std::move(items); }
  // Null until a list is set, which differs from an empty list: with an empty one the spread event
  // is still claimed, and nothing is drawn.
  const UIDList* GetList() const override { return items_ ? &*items_ : nullptr; }

 private:
  std::optional<UIDList> items_;
};

template <DrawEventID kEvent>
class HandlerOf : public CTWUnknown<IDrwEvtHandler> {
 public:
  using CTWUnknown::CTWUnknown;

  void AttachHandler(IDrwEvtDispatcher& dispatcher) final {
    dispatcher.RegisterHandler(kEvent, *this, DrawEventPriority::kNormal);
  }
  void DetachHandler(IDrwEvtDispatcher& dispatcher) final {
    dispatcher.UnregisterHandler(kEvent, *this);
  }
};

class PaperSuppressor final : public HandlerOf<DrawEventID::kPaper> {
 public:
  static constexpr ImplementationID kID{0x40220};

  using HandlerOf::HandlerOf;

  // Claims the event without drawing anything.
  bool OnDrawEvent(DrawEventID, const DrawEventData&) override { return true; }
};

class ListedItemsHandler final : public HandlerOf<DrawEventID::kSpread> {
 public:
  static constexpr ImplementationID kID{0x40221};

  using HandlerOf::HandlerOf;

  bool OnDrawEvent(DrawEventID, const DrawEventData& data) override {
    const UIDList* items = Query<IUIDListData>(this)->GetList();
    // What is drawn meanwhile is a listed page, or a drawing of some other handler's.
    if (!items || drawing_) return false;
    drawing_ = true;
    // Clears the flag on every way out, exceptions included; left set, it would make the handler
    // ignore all later spreads.
    const ScopeExit done([&] { drawing_ = false; });
    for (const UIDRef item : *items) {
      // Items of other spreads are passed over, and are drawn when the event comes for their own
      // spread.
      if (host::Hierarchy().GetSpread(item) != data.object) continue;
      // The first item that isn't complete ends the loop, yet the event still counts as handled.
      if (host::DrawManager().Draw(*data.viewPort, item, data.flags) != DrawOutcome::kComplete) {
        break;
      }
    }
    return true;
  }

 private:
  bool drawing_ = false;
};

}  // namespace

void DeclareDrawEventHandlers(ObjectModel& model) {
  const bool declared =
      model.RegisterFactory(FactoryFor<UIDListData>()) &&
      model.RegisterFactory(FactoryFor<PaperSuppressor>()) &&
      model.RegisterFactory(FactoryFor<ListedItemsHandler>()) &&
      model.DeclareClass({kPaperSuppressorClass, {Bind<IDrwEvtHandler, PaperSuppressor>()}}) &&
      model.DeclareClass(
          {kListedItemsHandlerClass,
           {Bind<IDrwEvtHandler, ListedItemsHandler>(), Bind<IUIDListData, UIDListData>()}});
  if (!declared) throw std::logic_error("an ID of the host's draw-event handlers is taken");
}

}  // namespace headless
