/*
 * Turns an item's overlay kind and the current render pass into two answers: whether to leave the
 * item out, and whether to reset its state first. Settings are held for asset, thumbnail and
 * scrubber renders, and the other passes borrow one of these. Web views and scroll content bypass
 * the settings and are judged by the page's records.
 */
#include "native/provider/pass_control.h"

#include "host/hierarchy.h"
#include "host/media.h"
#include "native/item_queries.h"
#include "shared/bundler_configuration.h"

namespace brod {
namespace {

constexpr StateIndex kTopState = 0;

OverlayKindSet DefaultAssetPassKinds() {
  using enum OverlayKind;
  // With legacy slideshows, slideshows take the place of containers and buttons, and the other
  // three kinds are the same.
  if (BundlerConfigurationFile::Instance().GenerateLegacySlideshow) {
    return {kSlideshow, kWebView, kHyperlink, kAd};
  }
  return {kContainer, kButton, kWebView, kHyperlink, kAd};
}

/// A web view's frame stays on the page, and so does an image or HTML item that is its poster.
/// Whatever else is in it, or scrolls in it, does not.
bool IsHiddenWebViewContent(UIDRef item, const PageOverlays& page) {
  if (page.ScrollLayer().IsOnScrollableContentLayer(item)) return true;
  if (host::Media().IsHtmlItem(item)) return false;

  const auto& hierarchy = host::Hierarchy();
  // Looks up the parent, so the web view's frame is not taken for its own content. A frame whose
  // child is an image keeps its content on the page; one whose child is a group does not.
  const NTXOverlayParams* frame = page.FindRecord(hierarchy.GetParent(item));
  if (!frame || frame->kind != OverlayKind::kWebView || !frame->Child()) return false;
  return frame->subtype == NativeSubtype::kScrollableContent ||
         hierarchy.GetKind(frame->Child()) != ItemKind::kImage;
}

}  // namespace

PassControl::PassControl(const ArticleExportOptions& options)
    : hidesUntriggeredObjects_(options.AssetFormat == AssetFormat::kPdf &&
                               options.TargetViewerVersion >= kViewerVersion23) {
  // Set before the configuration is loaded, so that the file can amend it. Thumbnail and scrubber
  // renders begin with no suppressed kinds.
  assetPass_.suppressedKinds = DefaultAssetPassKinds();
  LoadNativeOverlaysConfig(scrubberPass_, DrawPass::kScrubber);
  LoadNativeOverlaysConfig(assetPass_, DrawPass::kAsset);
  LoadNativeOverlaysConfig(thumbnailPass_, DrawPass::kThumbnail);
}

const NativePassSettings& PassControl::SettingsFor(DrawPass pass) const {
  if (pass == DrawPass::kThumbnail) return thumbnailPass_;
  if (pass == DrawPass::kScrubber || pass == DrawPass::kTableOfContents) return scrubberPass_;
  // Serves the PDF and discovery passes as well as the asset pass.
  return assetPass_;
}

bool PassControl::IsKindSuppressedInPass(OverlayKind kind, DrawPass pass, UIDRef item,
                                         const PageOverlays& page) const {
  if (kind == OverlayKind::kWebView || page.IsScrollContent(item)) {
    return IsHiddenWebViewContent(item, page);
  }
  const bool listed = SettingsFor(pass).suppressedKinds.contains(kind);
  if (kind == OverlayKind::kContainer) {
    // The frame of a scrollable frame stays.
    const auto& interactive = host::Interactivity();
    if (listed && interactive.IsMultiStateObject(item)) return true;
    // Does not depend on the listed kinds: in a PDF export for a recent enough viewer, such an
    // object stays out even where containers are drawn.
    if (hidesUntriggeredObjects_ && interactive.IsHiddenUntilTriggered(item)) return true;
  } else if (listed) {
    // A link has pictures of its own only when it has a pressed one.
    if (kind == OverlayKind::kHyperlink) return ButtonHasDownState(item);
    if (kind == OverlayKind::kSlideshow) return page.Slideshows().IsShownByViewer(item);
    return true;
  }
  // Reached by kinds that are not listed and by containers that passed both tests. Lying inside a
  // handled container is still enough to keep them out.
  return page.IsInHandledContainer(item);
}

bool PassControl::ResetsKindInPass(OverlayKind kind, DrawPass pass) const {
  const NativePassSettings& settings = SettingsFor(pass);
  switch (kind) {
    case OverlayKind::kSlideshow:
    case OverlayKind::kContainer:
      return settings.resetSlideshows;
    case OverlayKind::kHyperlink:
      return settings.resetHyperlinks;
    case OverlayKind::kButton:
      return settings.resetButtons;
    default:
      return false;
  }
}

void ResetToTopState(UIDRef item, TemporaryChanges& changes) {
  auto& interactive = host::Interactivity();
  // An item without a state counts as being at the top. Leaving early then records no change, so
  // the document's modified state is not touched either.
  if (interactive.GetActiveState(item).value_or(kTopState) == kTopState) return;
  changes.Make(*item.database, [&] { return interactive.ProcessSetActiveState(item, kTopState); });
}

}  // namespace brod
