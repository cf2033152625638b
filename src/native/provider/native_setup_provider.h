#pragma once

#include "host/temporary_files.h"
#include "native/provider/pass_control.h"
#include "overlays/setup_provider.h"

namespace brod {

inline constexpr ClassID kNativeOverlaySetupProviderClass{0x21970};

/// The source of the overlays for the host's own interactive items. It recognises them while a page
/// is drawn, keeps them out of the page's images, and describes them when the page is closed.
///
/// However an export or a gathering ends, the document is then as it was before.
class BrodNativeOverlaySetupProvider final : public CTWUnknown<IBroadsheetSetupProvider2> {
 public:
  static constexpr ImplementationID kID{0x21908};

  using CTWUnknown::CTWUnknown;

  ErrorCode BeginExport() override;
  void EndExport(bool success) override;
  ErrorCode BeginGatherOverlays() override { return BeginExport(); }
  void EndGatherOverlays() override;
  ErrorCode BeginDocument(IDocument& document, Orientation orientation,
                          const ArticleExportOptions& options) override;
  ErrorCode EndDocument(IDocument&, Orientation) override { return kSuccess; }
  ErrorCode OpenPage(IDocument& document, UIDRef page, int pageIndex,
                     OverlayCreator* creator) override;
  ErrorCode ClosePage(IDocument& document, UIDRef page, int pageIndex,
                      OverlayCreator* creator) override;
  ErrorCode BeginPageDraw(IDocument& document, UIDRef page, DrawPass pass) override;
  ErrorCode EndPageDraw(IDocument& document, UIDRef page, DrawPass pass) override;
  bool ParticipatesInPass(DrawPass) const override { return true; }
  SetupAnswer SetupOverlay(UIDRef item, DrawPass pass, OverlayCreator* creator) override;
  SetupAnswer SetupOverlayWithContext(UIDRef item, DrawPass pass, OverlayCreator* creator) override;

 private:
  /// What lasts for one export or gathering.
  struct ExportState {
    ArticleExportOptions options;
    PassControl passes;
    std::shared_ptr<IOverlayAssetGenerator> assetGenerator;
    PerOrientation<OverlayNameMap> names;
    OverlayIDRegistry registry;
    PendingOverlayLists pendingLists;
    MediaCache mediaCache;
  };

  void PrepareForPdfAssets(const LXFile& assetsLocation);
  void Gather(UIDRef item);

  ExportState export_;
  NativeOverlayContext context_;
  PageOverlays page_;
  /// Outlasts a gathering, whose overlays refer to the files in it.
  TemporaryPath pdfTempFolder_;
  /// The layer is shown for all renders of a page, and states are reset within one of them.
  TemporaryChanges layerSequence_;
  TemporaryChanges resetSequence_;
};

}  // namespace brod
