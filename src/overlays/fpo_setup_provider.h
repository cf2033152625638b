#pragma once

#include <map>

#include "overlays/setup_provider.h"

namespace brod {

struct FPOOverlayParams;

inline constexpr ClassID kFPOSetupProviderClass{0x21932};

/// Makes overlays of the placeholder files that are placed on a page, as they are drawn. It leaves
/// them in the image; keeping them out is for the suppressor. After a failure it answers the page
/// and document calls with that code until the next export begins.
class BrodFPOOverlaySetupProvider final : public CTWUnknown<IBroadsheetSetupProvider> {
 public:
  static constexpr ImplementationID kID{0x21909};

  using CTWUnknown::CTWUnknown;

  ErrorCode BeginExport() override;
  void EndExport(bool /*success*/) override {}
  ErrorCode BeginGatherOverlays() override { return BeginExport(); }
  void EndGatherOverlays() override {}

  ErrorCode BeginDocument(IDocument& document, Orientation orientation,
                          const ArticleExportOptions& options) override;
  ErrorCode EndDocument(IDocument&, Orientation) override { return error_; }

  ErrorCode OpenPage(IDocument&, UIDRef, int, OverlayCreator*) override { return error_; }
  ErrorCode ClosePage(IDocument& document, UIDRef page, int pageIndex,
                      OverlayCreator* creator) override;
  ErrorCode BeginPageDraw(IDocument&, UIDRef, DrawPass) override { return kSuccess; }
  ErrorCode EndPageDraw(IDocument&, UIDRef, DrawPass) override { return kSuccess; }

  bool ParticipatesInPass(DrawPass pass) const override;
  SetupAnswer SetupOverlay(UIDRef item, DrawPass pass, OverlayCreator* creator) override;
  SetupAnswer SetupOverlayWithContext(UIDRef item, DrawPass pass,
                                      OverlayCreator* creator) override {
    return SetupOverlay(item, pass, creator);
  }

 private:
  /// The buttons of each slideshow, by its ID. They wait for the end of the page, as they may be
  /// drawn before the slideshow is.
  using PendingSlideshows = std::map<WideString, ObjectPtr>;

  ErrorCode HandleFpoItem(UIDRef item, FPOOverlayParams params, OverlayCreator& creator);

  std::uint32_t articleWidth_ = 0;
  LXFile assetsFolder_;
  ErrorCode error_ = kSuccess;
  PendingSlideshows pendingSlideshows_;
};

}  // namespace brod
