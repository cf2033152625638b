#pragma once

// The object behind `InstallDrawEventDispatch`, which lives for one render.

#include "host/draw_events.h"
#include "overlays/setup_provider.h"

namespace brod {

inline constexpr ClassID kBroadsheetDEHClass{0x21904};

struct RenderSetup {
  DrawPass pass = DrawPass::kDiscovery;
  /// Not owned; may be null.
  BaseOverlayCreator* creator = nullptr;
  /// Whether the handler makes the page calls itself, as each spread begins and ends.
  bool wantsDrawBeginEnd = false;
  /// Those that take part in the pass.
  SetupProviderList providers;
};

class IBroadsheetDEHData : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x21903};

  /// The handler takes the set-up over when it is attached.
  virtual void SetSetup(RenderSetup setup) = 0;
  virtual const RenderSetup& GetSetup() const = 0;
};

class BroadsheetDEHData final : public CTWUnknown<IBroadsheetDEHData> {
 public:
  static constexpr ImplementationID kID{0x21907};

  using CTWUnknown::CTWUnknown;

  void SetSetup(RenderSetup setup) override { setup_ = std::move(setup); }
  const RenderSetup& GetSetup() const override { return setup_; }

 private:
  RenderSetup setup_;
};

/// Passes the host's draw events on to the setup providers.
class BroadsheetDEH final : public CTWUnknown<IDrwEvtHandler> {
 public:
  static constexpr ImplementationID kID{0x21906};

  using CTWUnknown::CTWUnknown;

  void AttachHandler(IDrwEvtDispatcher& dispatcher) override;
  void DetachHandler(IDrwEvtDispatcher& dispatcher) override;
  bool OnDrawEvent(DrawEventID event, const DrawEventData& data) override;

 private:
  bool OfferItem(UIDRef item);
  SetupAnswer Ask(IBroadsheetSetupProvider& provider, UIDRef item) const;
  ErrorCode BeginSpread(UIDRef spread) const;
  ErrorCode EndSpread(UIDRef spread, int pageIndex) const;
  bool AbortOnFailure(ErrorCode code);

  RenderSetup setup_;
  bool aborted_ = false;
  int pageIndex_ = 0;
};

}  // namespace brod
