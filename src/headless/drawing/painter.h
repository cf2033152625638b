#pragma once

#include "headless/document/model.h"
#include "headless/graphics/cairo_port.h"
#include "host/draw_manager.h"

namespace headless {

/// One drawing: walks a part of a document from back to front, and sends the draw events.
class Painter {
 public:
  /// `port` is the view port's.
  Painter(ViewPort& viewPort, CairoPort& port, DrawFlags flags)
      : viewPort_(viewPort), port_(port), flags_(flags) {}

  /// See `IDrawManager::Draw`.
  DrawOutcome Draw(const Node& node);

 private:
  void DrawSpread(const Node& spread);
  /// The port is in the coordinates of the spread.
  void DrawFromSpread(const Node& node);
  /// The port is in the parent's coordinates, which `parentToSpread` maps to the spread's.
  void DrawItem(const Node& node, const TWMatrix& parentToSpread);
  void DrawWithChildren(const Node& node, const TWMatrix& innerToSpread);

  bool PassesFilter(const Node& node, const TWMatrix& innerToSpread) const;
  bool IsTakenByHandler(const Node& item);
  bool Send(DrawEventID event, const Node& node);
  /// Once true, it stays so.
  bool MustStop(const Node& node);

  ViewPort& viewPort_;
  CairoPort& port_;
  DrawFlags flags_;
  bool interrupted_ = false;
};

}  // namespace headless
