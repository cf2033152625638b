#pragma once

#include "host/view_port.h"

namespace brod {

inline constexpr ClassID kRasterizerViewPortClass{0x21902};

/// The attributes that every view port of the rasterizer starts from.
class BrodRasterizerViewPortAttr final : public ViewPortAttributes {
 public:
  static constexpr ImplementationID kID{0x21902};

  using ViewPortAttributes::ViewPortAttributes;

  void Initialize() override;
};

/// A view port for drawing off screen into `port`. Nothing when the host cannot make one.
std::optional<ViewPort> NewRasterViewPort(PlexoPort& port, std::int32_t resolution, bool itemsOnly);

}  // namespace brod
