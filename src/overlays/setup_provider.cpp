#include "overlays/setup_provider.h"

#include "overlays/draw_event_dispatch.h"

namespace brod {

InterfacePtr<IBroadsheetSetupProvider> GetSetupProviderInterface(const ITWUnknown* object) {
  if (auto provider = Query<IBroadsheetSetupProvider>(object)) return provider;
  return Query<IBroadsheetSetupProvider2>(object);
}

InstallDrawEventDispatch::InstallDrawEventDispatch(DrawPass pass,
                                                   const SetupProviderList& providers,
                                                   BaseOverlayCreator* creator) {
  RenderSetup setup{.pass = pass, .creator = creator, .wantsDrawBeginEnd = pass == DrawPass::kPdf};
  for (const auto& provider : providers) {
    if (provider->ParticipatesInPass(pass)) setup.providers.push_back(provider);
  }
  if (setup.providers.empty()) return;

  handler_ = host::CreateObject<IDrwEvtHandler>(kBroadsheetDEHClass);
  if (!handler_) return;
  Query<IBroadsheetDEHData>(handler_)->SetSetup(std::move(setup));
  handler_->AttachHandler(host::DrawEvents());
}

InstallDrawEventDispatch::~InstallDrawEventDispatch() {
  if (handler_) handler_->DetachHandler(host::DrawEvents());
}

}  // namespace brod
