/*
 * Decides whether a button becomes a link, a button overlay or both. RecogniseButtonAsLink runs
 * first, looks for a navigation that a viewer can follow, and notes whether other behaviours came
 * before it. RecogniseButtonOverlays returns that result directly for a purely navigating button;
 * otherwise RecogniseButton builds the overlay, and it needs the link record so that its last
 * action can start it.
 */
#include "native/recognisers/button_recognisers.h"

#include <algorithm>

#include "native/item_queries.h"
#include "native/link_urls.h"
#include "native/linked_document.h"
#include "native/overlay_geometry.h"
#include "native/recognisers/button_actions.h"
#include "shared/bundler_configuration.h"

namespace brod {
namespace {

// The outcome of the search for a link. A button without enabled behaviours keeps the defaults, no
// record and `pure`, and so ends up with no overlay.
struct ButtonLink {
  /// Null when the button leads nowhere that a viewer can go.
  RecordPtr record;
  /// Nothing but navigation comes before the behaviour that decides.
  bool pure = true;
};

bool HasPage(const IDocument& document, std::int32_t pageIndex) {
  // Page indexes count from zero: in a document of 5 pages, index 4 passes and 5 does not.
  return pageIndex < std::ssize(document.GetPages());
}

bool IsSupportedButtonUrlBehavior(const Behavior& behavior) {
  return IsSupportedLinkUrl(behavior.url);
}

bool OpensHostDocument(const Behavior& behavior) {
  return IsHostDocumentFile(behavior.file) && behavior.file.Exists();
}

bool IsSupportedButtonFileBehavior(const Behavior& behavior) {
  if (!OpensHostDocument(behavior)) return false;
  if (!behavior.pageInFile) return true;
  const LinkedDocument document(behavior.file);
  // The page can be checked only if the document can be had; if not, the existing file is enough
  // for a link.
  return !document.Get() || HasPage(*document.Get(), *behavior.pageInFile);
}

/// The kind of link that a navigating behaviour makes, if any.
NativeSubtype LinkSubtype(UIDRef button, const Behavior& behavior) {
  using enum NativeSubtype;
  // Callers pass navigating kinds only, since the default case makes a page link of whatever
  // reaches it. First, last, next and previous page thus need no check.
  switch (behavior.kind) {
    case BehaviorKind::kGoToUrl:
      return IsSupportedButtonUrlBehavior(behavior) ? kUrlButtonLink : kNone;
    case BehaviorKind::kOpenFile:
      return IsSupportedButtonFileBehavior(behavior) ? kFileButtonLink : kNone;
    case BehaviorKind::kGoToPage:
      return HasPage(*button.database, behavior.pageIndex) ? kPageButtonLink : kNone;
    default:
      return kPageButtonLink;
  }
}

/// Whether the behaviour takes the reader out of the article, so that none after it matters.
bool LeavesArticle(const Behavior& behavior) {
  // A URL counts even when it is unsupported. A host document that exists does not count, even if
  // the page asked for is missing from it.
  return behavior.kind == BehaviorKind::kGoToUrl ||
         (behavior.kind == BehaviorKind::kOpenFile && !OpensHostDocument(behavior));
}

ButtonLink RecogniseButtonAsLink(UIDRef button, const ItemSite& site) {
  ButtonLink link;
  for (const Behavior& behavior : GetEnabledBehaviors(button)) {
    if (!IsNavigation(behavior.kind)) {
      // Behaviours after the deciding one are never reached, so they do not matter here: URL then
      // sound stays pure, sound then URL does not.
      link.pure = false;
      continue;
    }
    if (const auto subtype = LinkSubtype(button, behavior); subtype != NativeSubtype::kNone) {
      link.record = site.NewRecord(button, OverlayKind::kHyperlink, subtype);
      link.record->hostObject = behavior;
      link.record->bounds = GetOverlayBounds(button, site.context.articleWidth);
    }
    // A page that does not exist neither makes a link nor leaves the article, so a later
    // navigation may still decide. An unsupported URL ends the search without a link.
    if (link.record || LeavesArticle(behavior)) break;
  }
  return link;
}

/// Whether the behaviour is reason enough for a button overlay.
bool IsSupportedBehavior(UIDRef button, const Behavior& behavior) {
  switch (behavior.kind) {
    case BehaviorKind::kFirstPage:
    case BehaviorKind::kLastPage:
    case BehaviorKind::kGoToPage:
    case BehaviorKind::kGoToUrl:
    case BehaviorKind::kOpenFile:
      return LinkSubtype(button, behavior) != NativeSubtype::kNone;
    case BehaviorKind::kMovie:
      return IsSupportedMovie(behavior.target);
    case BehaviorKind::kSound:
      return IsSupportedSound(behavior.target);
    case BehaviorKind::kGoToState:
    case BehaviorKind::kNextState:
    case BehaviorKind::kPreviousState:
      // Less strict than ReadStateAction, which wants an interactive multi-state object. A button
      // can therefore pass here and still end up without actions.
      return host::Interactivity().IsMultiStateObject(behavior.target);
    default:
      return false;
  }
}

RecordPtr RecogniseButton(UIDRef button, const RecordPtr& link, const ItemSite& site) {
  const auto isSupported = [&](const Behavior& each) { return IsSupportedBehavior(button, each); };
  if (std::ranges::none_of(GetEnabledBehaviors(button), isSupported)) return nullptr;

  ButtonParams params = ReadButtonActions(button, link.get(), site.context.orientation);
  // Supported behaviours may all have been dropped while the actions were read, and a button
  // overlay without actions is not made.
  if (params.actions.empty()) return nullptr;
  RecordPtr record = site.NewNamedRecord(button, OverlayKind::kButton, NativeSubtype::kButton);
  record->buttonParams = std::make_shared<ButtonParams>(std::move(params));
  return record;
}

}  // namespace

RecordList RecogniseButtonOverlays(UIDRef button, const ItemSite& site) {
  const ButtonLink link = RecogniseButtonAsLink(button, site);
  RecordList records;
  if (link.record) records.push_back(link.record);
  // With the legacy slideshow setting on, a button gives at most its link, whatever else it does.
  if (link.pure || BundlerConfigurationFile::Instance().GenerateLegacySlideshow) return records;

  RecordPtr record = RecogniseButton(button, link.record, site);
  // The result is empty here even if a link was found: a button that is not pure gives its link
  // together with the button overlay or not at all.
  if (!record) return {};
  records.push_back(std::move(record));
  return records;
}

}  // namespace brod
