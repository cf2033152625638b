#pragma once

#include "host/draw_events.h"
#include "host/view_port.h"

enum class DrawOutcome {
  kComplete,
  /// A handler or the view port's interrupter stopped it.
  kInterrupted,
  /// The port has a pending error, or is none of the host's.
  kFailed,
};

class IDrawManager : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40202};

  /// Draws in spread coordinates, and sends the draw events as it goes.
  ///
  /// A spread is drawn with the items of its visible layers, and a page as its spread. An item is
  /// drawn with its descendants at its place on the spread, even when it is not showing there,
  /// without the paint, the clip or the opacity of its ancestors.
  virtual DrawOutcome Draw(ViewPort& viewPort, UIDRef object, DrawFlags flags) = 0;

  /// Whether there is transparency on the item's spread, so that the item has to be drawn in a
  /// region of its own (`PlexoPort::BeginRegion`).
  virtual bool NeedsRegion(UIDRef item) const = 0;
};

namespace host {

inline IDrawManager& DrawManager() { return Service<IDrawManager>(); }

}  // namespace host
