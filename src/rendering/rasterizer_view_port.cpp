#include "rendering/rasterizer_view_port.h"

#include "host/object_model.h"

namespace brod {
namespace {

// What these mean is the host's matter.
constexpr ViewPortSetting kInitialSettings[] = {{ViewPortAttr{0xA0C}, 3},
                                                {ViewPortAttr{0x6602}, 0}};
constexpr ViewPortSetting kOffscreenSettings[] = {{ViewPortAttr{0x19001}, 1},
                                                  {ViewPortAttr{0x2505}, 1},
                                                  {ViewPortAttr{0x7C01}, 1},
                                                  {ViewPortAttr{0x10810}, 1}};

}  // namespace

void BrodRasterizerViewPortAttr::Initialize() {
  ViewPortAttributes::Initialize();
  SetAttrs(kInitialSettings);
}

std::optional<ViewPort> NewRasterViewPort(PlexoPort& port, std::int32_t resolution,
                                          bool itemsOnly) {
  const auto attributes = host::CreateObject<IViewPortAttributes>(kRasterizerViewPortClass);
  if (!attributes) return std::nullopt;
  attributes->Initialize();
  attributes->SetViewPortResolution(resolution);
  attributes->SetAttrs(kOffscreenSettings);
  if (itemsOnly) attributes->SetAttr(kItemsOnlyAttr, 1);
  return ViewPort{port, attributes};
}

}  // namespace brod
