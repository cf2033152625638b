/*
 * Answers questions about single page items and whole pages by asking the host's interactivity,
 * media and hierarchy services and by reading script labels. Nothing is kept here between calls.
 * One media test serves both the search in an item and the scan of pages, so the two agree on what
 * is playable.
 */
#include "html/item_questions.h"

#include "host/hierarchy.h"
#include "host/html_exporter.h"
#include "host/media.h"
#include "host/translation.h"
#include "native/recognisers/recognisers.h"
#include "overlays/overlay_properties.h"

namespace brod {
namespace {

std::optional<SupportedMedia> AsSupportedMediaItem(UIDRef item) {
  const auto media = host::Media().GetMedia(item);
  if (!media || host::HtmlUtils().GetMediaFormat(item) == HtmlMediaFormat::kOther) {
    return std::nullopt;
  }
  const bool isSound = media->kind == MediaKind::kSound;
  return SupportedMedia{item, isSound ? OverlayKind::kAudio : OverlayKind::kVideo};
}

}  // namespace

std::optional<StateTarget> GetGoToStateTarget(UIDRef button, StateChanges accepted) {
  const IInteractivity& interactive = host::Interactivity();
  const std::vector<Behavior> behaviors = interactive.GetBehaviors(button);
  // A second behavior of whatever kind rules the button out, because the target would then not
  // tell all that the button does.
  if (behaviors.size() != 1) return std::nullopt;
  const Behavior& only = behaviors.front();
  if (only.event != BehaviorEvent::kRelease || !only.enabled ||
      !interactive.IsMultiStateObject(only.target)) {
    return std::nullopt;
  }

  // A state that the object does not have falls through to nothing, since this kind is not a step
  // either.
  if (only.kind == BehaviorKind::kGoToState && only.state &&
      interactive.HasState(only.target, *only.state)) {
    return StateTarget{only.target, only.state};
  }
  const bool steps =
      only.kind == BehaviorKind::kNextState || only.kind == BehaviorKind::kPreviousState;
  if (steps && accepted == StateChanges::kAny) return StateTarget{only.target, std::nullopt};
  return std::nullopt;
}

std::optional<double> ReadCrossFadeDelay(UIDRef object) {
  const ScriptLabelReader label(object);
  const double delay = ReadLabelDouble(label, property::kCrossFadeImagesDelay);
  // A returned delay is therefore above kTolerance; a fade switched on with a delay of zero counts
  // as none.
  if (!ReadLabelBool(label, property::kCrossFadeImages) || delay <= kTolerance) return std::nullopt;
  return delay;
}

std::optional<SupportedMedia> FindSupportedMediaItem(UIDRef item) {
  if (const auto media = AsSupportedMediaItem(item)) return media;
  for (const UIDRef descendant : host::Hierarchy().GetDescendants(item)) {
    if (const auto media = AsSupportedMediaItem(descendant)) return media;
  }
  return std::nullopt;
}

UIDRef GetMediaItemOwner(UIDRef item) {
  const UIDRef frame = host::Media().GetMediaFrame(item);
  return frame ? frame : item;
}

HtmlArticleMedia FindHtmlArticleMedia(const UIDList& pages, bool withOverlays) {
  const IInteractivity& interactive = host::Interactivity();
  HtmlArticleMedia found;
  for (const UIDRef page : pages) {
    for (const UIDRef item : host::Hierarchy().GetDescendants(page)) {
      if (const auto media = AsSupportedMediaItem(item)) {
        (media->kind == OverlayKind::kAudio ? found.audio : found.video) = true;
      }
      found.slideshow |=
          (IsInteractiveMultiStateObject(item) && interactive.GetStates(item).size() > 1) ||
          (withOverlays &&
           GetOverlayKindFromLabel(ScriptLabelReader(item)) == OverlayKind::kThreeSixty);
    }
  }
  return found;
}

PageLabel GetItemPageLabel(UIDRef item) {
  const IDocument& document = *item.database;
  // An item without a page index is treated as being on page index 0.
  const int page = document.GetPageIndex(host::Hierarchy().GetOwnerPage(item)).value_or(0);
  for (const DocumentLayout& layout : document.GetLayouts()) {
    // Relies on the layouts being in page order. With layouts of 3 and 2 pages, index 4 fails 4 <
    // 3, passes 4 < 5 and becomes page 4 - 3 + 1 = 2 of the second.
    if (page < layout.firstPage + layout.pageCount) {
      return {layout.name, static_cast<std::uint32_t>(page - layout.firstPage + 1)};
    }
  }
  return {};
}

WideString DescribeLayout(WideView layoutName) {
  return layoutName.empty() ? WideString() : host::Translate(u"kBrod_OfTheLayout", {layoutName});
}

}  // namespace brod
