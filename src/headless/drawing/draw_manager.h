#pragma once

#include "host/draw_manager.h"

namespace headless {

/// Draws into any `CairoPort`.
class DrawManager final : public CTWUnknown<IDrawManager> {
 public:
  /// Also declares the classes of the host's own draw-event handlers.
  explicit DrawManager(ITWUnknown& object);

  DrawOutcome Draw(ViewPort& viewPort, UIDRef object, DrawFlags flags) override;
  bool NeedsRegion(UIDRef item) const override;
};

}  // namespace headless
