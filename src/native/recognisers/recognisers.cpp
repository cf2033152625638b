/*
 * Finds the overlays an item stands for by asking one recogniser after another and stopping at the
 * first that answers. Containers make the search recursive: their content is walked by
 * CollectContainerContent, which calls ParseNativeOverlay for each item shown and hangs the
 * results under the container's record. The nesting number travels along with these calls and ends
 * the descent into scrollable frames. An ItemSite is passed down unchanged, so nested records
 * share the page, depth and generator of the outermost item.
 */
#include "native/recognisers/recognisers.h"

#include "host/item_traversal.h"
#include "host/media.h"
#include "native/item_queries.h"
#include "native/overlay_names.h"
#include "native/recognisers/button_recognisers.h"
#include "native/recognisers/hyperlink_recognisers.h"
#include "native/recognisers/label_recogniser.h"
#include "shared/bundler_configuration.h"

namespace brod {
namespace {

// Content of a state starts at 1 however deep the multi-state object itself lies. A scrollable
// frame in a state is therefore still searched (1 < 2), with its content at 2, where further
// containers are dropped.
constexpr int kStateNesting = 1;
/// From this nesting on, a container is only a part of the picture around it.
constexpr int kNestingLimit = 2;

/// Nests the overlays that `content` shows in `container`.
void CollectContainerContent(NTXOverlayParams& container, UIDRef content, const ItemSite& site,
                             int nesting) {
  // Containers met so far in this walk. What lies inside one belongs to that container's record
  // and must not be nested here a second time.
  UIDList covered;
  for (const UIDRef item : host::ItemTraversal().GetShownItems(content)) {
    if (FindContainingCandidate(item, covered)) continue;
    const RecordList records = ParseNativeOverlay(item, site, nesting);
    if (records.empty()) continue;

    // The container is noted as covered before the limit is tested, so the content of a dropped
    // container is not picked up as direct children either.
    if (records.front()->kind == OverlayKind::kContainer) {
      covered.push_back(item);
      if (nesting >= kNestingLimit) continue;
    }
    for (const RecordPtr& record : records) {
      record->parent = container.item;
      container.children.push_back(record);
    }
  }
}

RecordPtr RecogniseState(UIDRef object, StateIndex state, const ItemSite& site) {
  RecordPtr record =
      site.NewRecord(object, OverlayKind::kContainer, NativeSubtype::kContentContainer);
  record->name = GetStateOverlayName(object, state, site.ownerPage, site.context.orientation);
  record->childUID = object.uid;
  record->state = state;
  record->containerAssetFormat = GetContainerAssetFormat(object, ContainerAssetFormat::kRaster);

  // Has to live until the function returns, as the walk below depends on the state it is set up
  // for.
  const ActiveStateScope shown(object, state);
  CollectContainerContent(*record, host::Interactivity().GetStateItem(object, state), site,
                          kStateNesting);
  return record;
}

RecordPtr RecogniseMultiStateObject(UIDRef item, const ItemSite& site) {
  // Null lets the later recognisers have the item, here and for an object that nothing can change.
  if (BundlerConfigurationFile::Instance().GenerateLegacySlideshow) return nullptr;
  if (!IsInteractiveMultiStateObject(item)) return nullptr;
  RecordPtr record =
      site.NewNamedRecord(item, OverlayKind::kContainer, NativeSubtype::kMultiStateContainer);
  for (const StateIndex state : host::Interactivity().GetStates(item)) {
    record->children.push_back(RecogniseState(item, state, site));
  }
  return record;
}

RecordPtr RecogniseMedia(UIDRef item, const ItemSite& site) {
  // A URL on the frame replaces what is placed in it.
  if (IsLabelMediaWithUrl(host::Media().GetMediaFrame(item))) return nullptr;
  if (IsSupportedMovie(item)) {
    return site.NewNamedRecord(item, OverlayKind::kVideo, NativeSubtype::kVideo);
  }
  if (IsSupportedSound(item)) {
    return site.NewNamedRecord(item, OverlayKind::kAudio, NativeSubtype::kAudio);
  }
  return nullptr;
}

}  // namespace

RecordPtr ItemSite::NewRecord(UIDRef item, OverlayKind kind, NativeSubtype subtype) const {
  return std::make_shared<NTXOverlayParams>(NTXOverlayParams{
      .context = context,
      .ownerPage = ownerPage,
      .depth = depth,
      .subtype = subtype,
      .kind = kind,
      .item = item,
      .assetGenerator = generator,
  });
}

RecordPtr ItemSite::NewNamedRecord(UIDRef item, OverlayKind kind, NativeSubtype subtype) const {
  RecordPtr record = NewRecord(item, kind, subtype);
  record->name = GetItemOverlayName(item, ownerPage, context.orientation);
  return record;
}

RecordList ParseNativeOverlay(UIDRef item, const ItemSite& site, int nesting) {
  // A button ends the search even when its list comes back empty.
  if (host::Interactivity().IsButton(item)) return RecogniseButtonOverlays(item, site);

  for (const auto recognise : {RecogniseMultiStateObject, RecogniseHyperlink, RecogniseMedia}) {
    if (RecordPtr record = recognise(item, site)) return {record};
  }
  if (RecordPtr record = RecogniseLabelOverlay(item, site)) {
    // Starting from 0, a frame's content is searched at 1 and that of a frame inside it at 2; a
    // third frame is not entered.
    if (record->kind == OverlayKind::kContainer && nesting < kNestingLimit) {
      CollectContainerContent(*record, record->Child(), site, nesting + 1);
    }
    return {record};
  }
  return CollectTextHyperlinks(item, site);
}

bool IsInteractiveMultiStateObject(UIDRef item) {
  return host::Interactivity().IsMultiStateObject(item) &&
         (IsMultiStateObjectTargeted(item) || HasSlideshowInteraction(item));
}

}  // namespace brod
