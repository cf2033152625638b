/*
 * Connects setup providers to the host's drawing. The providers that take part in a pass are
 * gathered with its creator into a `RenderSetup`, which a new handler object receives through its
 * data interface, and `InstallDrawEventDispatch` holds that handler in its scope member.
 */
#include "overlays/setup_provider.h"

#include "overlays/draw_event_dispatch.h"

namespace brod {
namespace {

/// Null when no provider takes part in the pass.
InterfacePtr<IDrwEvtHandler> CreateDispatchHandler(DrawPass pass,
                                                   const SetupProviderList& providers,
                                                   BaseOverlayCreator* creator) {
  RenderSetup setup{.pass = pass, .creator = creator, .wantsDrawBeginEnd = pass == DrawPass::kPdf};
  for (const auto& provider : providers) {
    if (provider->ParticipatesInPass(pass)) setup.providers.push_back(provider);
  }
  if (setup.providers.empty()) return nullptr;

  auto handler = host::CreateObject<IDrwEvtHandler>(kBroadsheetDEHClass);
  if (const auto data = Query<IBroadsheetDEHData>(handler)) data->SetSetup(std::move(setup));
  return handler;
}

}  // namespace

InterfacePtr<IBroadsheetSetupProvider> GetSetupProviderInterface(const ITWUnknown* object) {
  // The second interface has an ID of its own, so an object that answers only to that one needs
  // the second query.
  if (auto provider = Query<IBroadsheetSetupProvider>(object)) return provider;
  return Query<IBroadsheetSetupProvider2>(object);
}

InstallDrawEventDispatch::InstallDrawEventDispatch(DrawPass pass,
                                                   const SetupProviderList& providers,
                                                   BaseOverlayCreator* creator)
    : attached_(CreateDispatchHandler(pass, providers, creator)) {}

}  // namespace brod
