/*
 * Takes each item offered for claiming, classifies it by its label and, failing that, by its
 * container, and appends the kinds it finds with their page to the live export options.
 */
#include "html/handlers/unsupported_overlay_handler.h"

#include "html/item_questions.h"
#include "native/item_queries.h"

namespace brod {
namespace {

OverlayKind UnsupportedKindOf(const ScriptLabelReader& label) {
  const OverlayKind kind = GetOverlayKindFromLabel(label);
  if (kind == OverlayKind::kImagePan || kind == OverlayKind::kPanorama) return kind;
  // The container counts only under a web view label or none, so one labelled as something else is
  // not reported as scrollable content.
  const bool scrolls = (kind == OverlayKind::kWebView || kind == OverlayKind::kNone) &&
                       IsWebViewOverlayContainer(label.item);
  return scrolls ? OverlayKind::kScrollableContent : OverlayKind::kNone;
}

}  // namespace

bool BrodLoomUnsupportedOverlayHandler::ClaimsPageItem(LoomExportContext& /*context*/,
                                                       const ScriptLabelReader& item) {
  if (const OverlayKind kind = UnsupportedKindOf(item); kind != OverlayKind::kNone) {
    const PageLabel page = GetItemPageLabel(item.item);
    Callback().GetLiveExportOptions().UnsupportedOverlays.push_back(
        {kind, page.layoutName, page.number});
  }
  return false;
}

}  // namespace brod
