/*
 * Creates an overlay for each placeholder as its item is drawn, except for slideshow buttons,
 * which are gathered by slideshow ID and handed over together when the page closes. The width and
 * assets folder noted in `BeginDocument` are used for each item after it. The first failure in
 * drawing is kept in `error_`, which stops further button overlays and is reported by the page and
 * document calls.
 */
#include "overlays/fpo_setup_provider.h"

#include "host/links.h"
#include "overlays/fpo_descriptions.h"
#include "overlays/fpo_file.h"
#include "shared/page_item_geometry.h"

namespace brod {

ErrorCode BrodFPOOverlaySetupProvider::BeginExport() {
  error_ = kSuccess;
  // An export that ended in the middle of a page has left that page's buttons behind.
  pendingSlideshows_.clear();
  return kSuccess;
}

ErrorCode BrodFPOOverlaySetupProvider::BeginDocument(IDocument& /*document*/,
                                                     Orientation orientation,
                                                     const ArticleExportOptions& options) {
  // Item bounds are measured against this width, so it must be set before any item of the document
  // is set up.
  articleWidth_ =
      orientation == Orientation::kLandscape ? options.WideDimension : options.NarrowDimension;
  assetsFolder_ = options.FPOAssetsDirectory;
  return error_;
}

ErrorCode BrodFPOOverlaySetupProvider::ClosePage(IDocument& /*document*/, UIDRef /*page*/,
                                                 int /*pageIndex*/, OverlayCreator* creator) {
  // The map is emptied before the loop, so no button reaches the next page even when there is no
  // creator or an overlay fails. After a failure the remaining buttons are dropped.
  for (const auto& [id, buttons] : std::exchange(pendingSlideshows_, {})) {
    if (creator && error_ == kSuccess) error_ = creator->CreateOverlay(buttons);
  }
  return error_;
}

bool BrodFPOOverlaySetupProvider::ParticipatesInPass(DrawPass pass) const {
  return pass == DrawPass::kAsset || pass == DrawPass::kDiscovery || pass == DrawPass::kPdf;
}

SetupAnswer BrodFPOOverlaySetupProvider::SetupOverlay(UIDRef item, DrawPass /*pass*/,
                                                      OverlayCreator* creator) {
  if (!creator) return SetupAnswer::kDraw;
  std::optional<FPOOverlayParams> params = GetLinkedFpoDescriptor(item);
  if (!params) return SetupAnswer::kDraw;

  // Success also answers `kDraw`, since the placeholder's picture is not this class's concern.
  const ErrorCode code = HandleFpoItem(item, std::move(*params), *creator);
  if (code == kSuccess) return SetupAnswer::kDraw;
  error_ = code;
  return SetupAnswer::kError;
}

ErrorCode BrodFPOOverlaySetupProvider::HandleFpoItem(UIDRef item, FPOOverlayParams params,
                                                     OverlayCreator& creator) {
  const FpoItem placeholder{.params = std::move(params),
                            .bounds = GetItemPixelBounds(item, articleWidth_),
                            .file = host::Links().GetFile({item}),
                            .assetsFolder = assetsFolder_};
  if (IsFpoSlideshowButton(placeholder.params)) {
    // The first button with an ID inserts a null pointer, which is then given a dictionary; later
    // ones with that ID add to the same dictionary. If writing fails, the entry stays, but
    // `error_` keeps `ClosePage` from making an overlay of it.
    ObjectPtr& buttons = pendingSlideshows_[placeholder.params.id];
    if (!buttons) buttons = creator.NewDictionary();
    return WriteFpoSlideshowButton(placeholder, buttons);
  }
  const ObjectPtr description = creator.NewDictionary();
  BROD_TRY(WriteFpoDescription(placeholder, description));
  return creator.CreateOverlay(description);
}

}  // namespace brod
