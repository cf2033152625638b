/*
 * Makes an overlay record from the overlay kind in an item's script label, or from the item itself
 * when the label names no kind. RecogniseLabelOverlay is the entry and picks the case; the web
 * view and untyped cases go to helpers of their own, because there the result also depends on the
 * item's content. A null result means that the item is not claimed here.
 */
#include "native/recognisers/label_recogniser.h"

#include "host/media.h"
#include "native/item_queries.h"
#include "overlays/overlay_properties.h"

namespace brod {
namespace {

RecordPtr NewWebViewRecord(UIDRef item, NativeSubtype subtype, const ItemSite& site) {
  RecordPtr record = site.NewNamedRecord(item, OverlayKind::kWebView, subtype);
  // With no child, or more than one, this is the UID of the null reference.
  record->childUID = GetOnlyChild(item).uid;
  return record;
}

RecordPtr RecogniseUntypedItem(UIDRef item, const ItemSite& site) {
  if (IsWebViewOverlayContainer(item)) {
    // Without exactly one child the item is left unclaimed, unlike a frame labelled as a web view,
    // which RecogniseScrollableFrame claims even then.
    if (!GetOnlyChild(item)) return nullptr;
    return NewWebViewRecord(item, NativeSubtype::kScrollableContent, site);
  }
  if (!host::Media().IsHtmlItem(item)) return nullptr;
  return NewWebViewRecord(item, NativeSubtype::kHtmlItem, site);
}

RecordPtr RecogniseScrollableFrame(UIDRef item, const ItemSite& site) {
  const UIDRef content = GetOnlyChild(item);
  // The frame is claimed all the same, by a record from which nothing is built.
  if (!content) return NewWebViewRecord(item, NativeSubtype::kNone, site);

  // The kind changes from the label's web view to a container, and CollectExcludedChildItems
  // relies on that to leave out the child and not the frame.
  RecordPtr record =
      site.NewNamedRecord(item, OverlayKind::kContainer, NativeSubtype::kContentContainer);
  record->childUID = content.uid;
  // PDF applies when the label gives no format that the table knows.
  record->containerAssetFormat = GetContainerAssetFormat(item, ContainerAssetFormat::kPdf);
  return record;
}

/// Whether the label is only there to give the settings for the HTML item in the frame.
bool FramesHtmlItem(UIDRef item) {
  return host::Media().IsHtmlItem(GetOnlyChild(item)) &&
         !HasLabelValue(ScriptLabelReader(item), property::kURL);
}

RecordPtr RecogniseWebView(UIDRef item, const ItemSite& site) {
  // The container setting comes first, so it also wins for a frame around an HTML item.
  if (IsWebViewOverlayContainer(item)) return RecogniseScrollableFrame(item, site);
  if (host::Media().IsHtmlItem(item)) return NewWebViewRecord(item, NativeSubtype::kHtmlItem, site);
  // The frame gets no record of its own. The HTML item inside can be recognised by itself, as
  // RecogniseUntypedItem accepts it without a label.
  if (FramesHtmlItem(item)) return nullptr;
  return NewWebViewRecord(item, NativeSubtype::kWebView, site);
}

}  // namespace

RecordPtr RecogniseLabelOverlay(UIDRef item, const ItemSite& site) {
  // Labels inside a button are ignored, whatever kind they name.
  if (HasInteractiveAncestor(item)) return nullptr;

  const OverlayKind kind = GetPageItemOverlayKind(item);
  const auto as = [&](NativeSubtype subtype) { return site.NewNamedRecord(item, kind, subtype); };
  switch (kind) {
    case OverlayKind::kNone:
      return RecogniseUntypedItem(item, site);
    case OverlayKind::kWebView:
      return RecogniseWebView(item, site);
    case OverlayKind::kAudio:
      // The kind alone is not enough: without a URL that passes the check, the item gets no
      // record.
      return IsLabelMediaWithUrl(item) ? as(NativeSubtype::kAudio) : nullptr;
    case OverlayKind::kVideo:
      return IsLabelMediaWithUrl(item) ? as(NativeSubtype::kVideo) : nullptr;
    case OverlayKind::kImagePan:
      return as(NativeSubtype::kImagePan);
    case OverlayKind::kPanorama:
      return as(NativeSubtype::kPanorama);
    case OverlayKind::kThreeSixty:
      return as(NativeSubtype::kThreeSixty);
    case OverlayKind::kAd:
      return as(NativeSubtype::kAd);
    default:
      // Kinds not listed above, such as slideshows, get no record from the label here.
      return nullptr;
  }
}

}  // namespace brod
