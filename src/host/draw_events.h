#pragma once

#include "host/object_model.h"
#include "host/uid.h"

struct ViewPort;

/// What the host says while it draws. A handler that answers true has handled the event.
enum class DrawEventID : std::uint32_t {
  /// A spread is about to be drawn. When handled, nothing of it is, and no other event follows.
  kSpread = 0x2904,
  /// Around the items of a spread. When the first is handled they are left out; the second comes
  /// whatever has happened.
  kBeginSpread = 0x2905,
  kEndSpread = 0x2906,
  /// The white paper of a page is about to be drawn. When handled, it is not.
  kPaper = 0x2908,
  /// A page item, at any depth, is about to be drawn. When handled, neither it nor anything inside
  /// it is drawn or offered.
  kItem = 0x2916,
  /// The same, just before `kItem`, for an item that shows a placed file.
  kPlacedItem = 0x2934,
  /// Asked before each item. When handled, the drawing stops; that is no error of the port.
  kAbortCheck = 0x291D,
};

/// A handler that keeps items from being drawn registers for both.
inline constexpr DrawEventID kItemDrawEvents[] = {DrawEventID::kPlacedItem, DrawEventID::kItem};

using DrawFlags = std::uint32_t;
/// The drawing is for output, not for the screen.
inline constexpr DrawFlags kDrawForOutput = 0x200;

struct DrawEventData {
  /// The spread, page or item that the event is about.
  UIDRef object;
  DrawFlags flags = 0;
  /// Where it is being drawn.
  ViewPort* viewPort = nullptr;

  bool IsForOutput() const { return (flags & kDrawForOutput) != 0; }
};

/// Handlers hear an event in ascending order of this, and then in the order they registered.
enum class DrawEventPriority : std::int32_t { kFirst = 0, kEarly = 1, kNormal = 2, kLast = 4 };

class IDrwEvtDispatcher;

/// A handler may change a state or a layer's visibility, and may draw, while it hears an event.
class IDrwEvtHandler : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x161E};

  /// Registers for its events, and unregisters. See `DrawEventHandlerScope`.
  virtual void AttachHandler(IDrwEvtDispatcher& dispatcher) = 0;
  virtual void DetachHandler(IDrwEvtDispatcher& dispatcher) = 0;
  /// True when it has handled the event; `DrawEventID` says what that leaves out.
  virtual bool OnDrawEvent(DrawEventID event, const DrawEventData& data) = 0;
};

class IDrwEvtDispatcher : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x161D};

  /// Holds a reference to the handler until it unregisters. Registering it again for one event
  /// only changes its priority.
  virtual void RegisterHandler(DrawEventID event, IDrwEvtHandler& handler,
                               DrawEventPriority priority) = 0;
  /// Does nothing when the handler is not registered for `event`.
  virtual void UnregisterHandler(DrawEventID event, IDrwEvtHandler& handler) = 0;
  /// Tells every handler of the event, also after one has handled it. True when any has.
  virtual bool Dispatch(DrawEventID event, const DrawEventData& data) = 0;
};

/// The items that a handler is about.
class IUIDListData : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x1006};

  virtual void SetList(UIDList items) = 0;
  /// Null until one is set.
  virtual const UIDList* GetList() const = 0;
};

/// The host's implementation of `IUIDListData`, which a plug-in's classes may use.
inline constexpr ImplementationID kUIDListDataImplementation{0x1006};

// The host's own handlers.

/// Leaves the paper out, so that what no item covers stays as the port has it.
inline constexpr ClassID kPaperSuppressorClass{0xA2F};
/// In place of a spread, draws only the items of its `IUIDListData`, each as `IDrawManager::Draw`
/// draws an item.
inline constexpr ClassID kListedItemsHandlerClass{0x2050F};

namespace host {

inline IDrwEvtDispatcher& DrawEvents() { return Service<IDrwEvtDispatcher>(); }

/// A new handler of a class that has `IUIDListData`, holding `items`. Null for an unknown class.
InterfacePtr<IDrwEvtHandler> CreateListHandler(ClassID id, UIDList items);

}  // namespace host

/// Keeps a handler attached to the session's dispatcher. Does nothing without a handler.
class [[nodiscard]] DrawEventHandlerScope : Pinned {
 public:
  explicit DrawEventHandlerScope(InterfacePtr<IDrwEvtHandler> handler);
  /// With a new handler of that class.
  explicit DrawEventHandlerScope(ClassID id);
  ~DrawEventHandlerScope();

 private:
  InterfacePtr<IDrwEvtHandler> handler_;
};
