/*
 * Turns a list of overlays into XML elements or into package files, with a short-lived writer for
 * each overlay that has one. Both entry points choose it through WriterFor, so a kind without an
 * element adds no files either, and a new kind needs one case there. Elements and files come in
 * list order.
 */
#include "export/package/overlay_descriptors.h"

#include "export/package/overlay_assets.h"
#include "host/progress.h"

namespace brod {
namespace {

template <class Writer>
std::unique_ptr<PackagerBase> Make(const BaseOverlay& overlay,
                                   const ArticleExportContext& context) {
  // The writer's constructor casts the overlay by reference: a Writer for the wrong class throws
  // std::bad_cast and does not yield null.
  return std::make_unique<Writer>(overlay, context);
}

/// Null for a kind that no viewer shows.
std::unique_ptr<PackagerBase> WriterFor(const BaseOverlay& overlay,
                                        const ArticleExportContext& context) {
  using enum OverlayKind;
  // There is no default, so a compiler that warns about unhandled enumerators can point out a new
  // kind.
  switch (overlay.GetType()) {
    case kAudio:
      return Make<AudioOverlayAsset>(overlay, context);
    case kVideo:
      return Make<VideoOverlayAsset>(overlay, context);
    case kSlideshow:
      return Make<SlideshowOverlayAsset>(overlay, context);
    case kImagePan:
      return Make<ImagePanOverlayAsset>(overlay, context);
    case kPanorama:
      return Make<PanoramaOverlayAsset>(overlay, context);
    case kWebView:
      return Make<WebViewOverlayAsset>(overlay, context);
    case kHyperlink:
      return Make<HyperlinkOverlayAsset>(overlay, context);
    case kThreeSixty:
      return Make<ThreeSixtyOverlayAsset>(overlay, context);
    case kAd:
      return Make<AdOverlayAsset>(overlay, context);
    case kImage:
      return Make<ImageOverlayAsset>(overlay, context);
    case kScrollableContent:
      return Make<ScrollableContentOverlayAsset>(overlay, context);
    case kContainer:
      return Make<ContainerOverlayAsset>(overlay, context);
    case kButton:
      return Make<ButtonOverlayAsset>(overlay, context);
    case kLegacyAudio:
    case kNone:
      break;
  }
  return nullptr;
}

}  // namespace

void WriteOverlayDescriptors(const OverlayList& overlays, IXMLOutStream& xml,
                             const ArticleExportContext& context) {
  for (const OverlayPtr& overlay : overlays) {
    if (const auto writer = WriterFor(*overlay, context)) writer->WriteXML(xml);
  }
}

ErrorCode ProcessOverlayResources(const OverlayList& overlays, PackagerOutput& output,
                                  const ArticleExportContext& context) {
  ProgressBar bar(u"kBrodProgress_ProcessingOverlays", std::ssize(overlays),
                  output.ShowsProgress() && !overlays.empty());
  for (std::int64_t position = 0; const OverlayPtr& overlay : overlays) {
    // Counts overlays without a writer too, so that the bar reaches its end: with three overlays,
    // one of them kNone, it still goes 1, 2, 3.
    bar.SetPosition(++position);
    if (const auto writer = WriterFor(*overlay, context)) {
      // The first failure ends the walk, and the files of earlier overlays are in the output by
      // then.
      BROD_TRY(writer->CollectResources(output));
    }
  }
  return kSuccess;
}

}  // namespace brod
