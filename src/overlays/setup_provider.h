#pragma once

// How an export finds overlays. Within one export, each provider is called in this order:
//
//   BeginExport
//     BeginDocument
//       OpenPage
//         BeginPageDraw, SetupOverlay for each page item, EndPageDraw     (for each render)
//       ClosePage
//     EndDocument
//   EndExport
//
// A gathering of overlays has `BeginGatherOverlays` and `EndGatherOverlays` outermost. After a
// failure the closing calls are left out, except for the outermost one.

#include <functional>
#include <vector>

#include "host/document.h"
#include "host/draw_events.h"
#include "host/object_model.h"
#include "overlays/overlay_creator.h"
#include "shared/draw_pass.h"
#include "shared/export_options.h"

namespace brod {

/// A provider's answer about a page item that is about to be drawn.
enum class SetupAnswer {
  kDraw,
  /// The item, with all that it holds, is not drawn.
  kHandled,
  /// Likewise, and the render is abandoned. The provider reports its code from a later call.
  kError,
};

/// A source of overlays. Only the renders of the asset and discovery passes have a creator, and
/// the page calls have one except during a PDF's generation; elsewhere it is null.
class IBroadsheetSetupProvider : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x21902};

  using OverlayCreator = brod::OverlayCreator;

  /// A failure ends the export before its first document.
  virtual ErrorCode BeginExport() = 0;
  /// Comes also to a provider whose `BeginExport` failed or was never reached.
  virtual void EndExport(bool success) = 0;
  virtual ErrorCode BeginGatherOverlays() = 0;
  virtual void EndGatherOverlays() = 0;

  virtual ErrorCode BeginDocument(IDocument& document, Orientation orientation,
                                  const ArticleExportOptions& options) = 0;
  virtual ErrorCode EndDocument(IDocument& document, Orientation orientation) = 0;

  /// `pageIndex` counts the pages of the document that have been opened before this one.
  virtual ErrorCode OpenPage(IDocument& document, UIDRef page, int pageIndex,
                             OverlayCreator* creator) = 0;
  /// The last chance to hand over the page's overlays.
  virtual ErrorCode ClosePage(IDocument& document, UIDRef page, int pageIndex,
                              OverlayCreator* creator) = 0;

  virtual ErrorCode BeginPageDraw(IDocument& document, UIDRef page, DrawPass pass) = 0;
  virtual ErrorCode EndPageDraw(IDocument& document, UIDRef page, DrawPass pass) = 0;

  /// Whether the provider is to be asked about the page items of a render of `pass`.
  virtual bool ParticipatesInPass(DrawPass pass) const = 0;
  /// Asked before each page item that a render of a pass it takes part in comes to. Every provider
  /// is asked, whatever the others answer, and the item stays out of the picture when any one of
  /// them answers other than `kDraw`.
  virtual SetupAnswer SetupOverlay(UIDRef item, DrawPass pass, OverlayCreator* creator) = 0;
  /// See `IBroadsheetSetupProvider2`.
  virtual SetupAnswer SetupOverlayWithContext(UIDRef item, DrawPass pass,
                                              OverlayCreator* creator) = 0;
};

/// A provider that answers this gets the items of the discovery pass through
/// `SetupOverlayWithContext`, in place of `SetupOverlay`.
class IBroadsheetSetupProvider2 : public IBroadsheetSetupProvider {
 public:
  static constexpr InterfaceID kIID{0x21908};
};

/// A provider that answers this is given the export's options before its first call.
class IQLM_InternalSetupProviderData : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2190B};

  virtual void Set(const ArticleExportOptions& options) = 0;
  virtual const ArticleExportOptions& Get() const = 0;
};

class QLM_InternalSetupProviderData final : public CTWUnknown<IQLM_InternalSetupProviderData> {
 public:
  static constexpr ImplementationID kID{0x2191D};

  using CTWUnknown::CTWUnknown;

  void Set(const ArticleExportOptions& options) override { options_ = options; }
  const ArticleExportOptions& Get() const override { return options_; }

 private:
  ArticleExportOptions options_;
};

inline constexpr ServiceID kSetupProviderService{0x21900};

/// Part of each provider's object: it has the service registry list the object.
class BroadsheetSetupProvider final : public CTWUnknown<IServiceProvider> {
 public:
  static constexpr ImplementationID kID{0x21905};

  using CTWUnknown::CTWUnknown;

  ServiceID GetServiceID() const override { return kSetupProviderService; }
};

/// The object's provider interface, or else its second one. Null when it has neither.
InterfacePtr<IBroadsheetSetupProvider> GetSetupProviderInterface(const ITWUnknown* object);

/// In the order of the service registry; none is null.
using SetupProviderList = std::vector<InterfacePtr<IBroadsheetSetupProvider>>;

/// Calls each provider until one fails, and answers that one's code. `call` is an operation of
/// the interface with its `arguments`, or any function of a provider.
ErrorCode CallSetupProviders(const SetupProviderList& providers, auto call, auto&&... arguments) {
  for (const auto& provider : providers) BROD_TRY(std::invoke(call, *provider, arguments...));
  return kSuccess;
}

/// For as long as it lives, the providers that take part in `pass` are asked about every page item
/// that is drawn. In the PDF pass they also get the page calls, around each spread; a failure of
/// one of those becomes the global error code. `creator` may be null.
class [[nodiscard]] InstallDrawEventDispatch {
 public:
  InstallDrawEventDispatch(DrawPass pass, const SetupProviderList& providers,
                           BaseOverlayCreator* creator);

 private:
  DrawEventHandlerScope attached_;
};

}  // namespace brod
