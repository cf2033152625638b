/*
 * Translates the actions of a button or page from the document model into the host's Behavior
 * records, in their order and with disabled ones included. BehaviorsOf takes the source's actions
 * and BehaviorOf fills a record for each, mapping enums through the tables and resolving files and
 * targets against the source's document.
 */
#include "headless/interactivity/behaviors.h"

#include <span>

#include "headless/document/document.h"
#include "host/media.h"

namespace headless {
namespace {

constexpr std::pair<Action::Kind, BehaviorKind> kKinds[] = {
    {Action::Kind::kGoToUrl, BehaviorKind::kGoToUrl},
    {Action::Kind::kGoToPage, BehaviorKind::kGoToPage},
    {Action::Kind::kFirstPage, BehaviorKind::kFirstPage},
    {Action::Kind::kLastPage, BehaviorKind::kLastPage},
    {Action::Kind::kNextPage, BehaviorKind::kNextPage},
    {Action::Kind::kPreviousPage, BehaviorKind::kPreviousPage},
    {Action::Kind::kOpenFile, BehaviorKind::kOpenFile},
    {Action::Kind::kGoToState, BehaviorKind::kGoToState},
    {Action::Kind::kNextState, BehaviorKind::kNextState},
    {Action::Kind::kPreviousState, BehaviorKind::kPreviousState},
    {Action::Kind::kMovie, BehaviorKind::kMovie},
    {Action::Kind::kSound, BehaviorKind::kSound},
    {Action::Kind::kShow, BehaviorKind::kShow},
    {Action::Kind::kHide, BehaviorKind::kHide},
};

constexpr std::pair<Action::Event, BehaviorEvent> kEvents[] = {
    {Action::Event::kRelease, BehaviorEvent::kRelease},
    {Action::Event::kPress, BehaviorEvent::kPress},
    {Action::Event::kRollOver, BehaviorEvent::kRollOver},
    {Action::Event::kRollOff, BehaviorEvent::kRollOff},
};

constexpr std::pair<Action::Mode, MediaMode> kModes[] = {
    {Action::Mode::kPlay, MediaMode::kPlay},
    {Action::Mode::kStop, MediaMode::kStop},
    {Action::Mode::kPause, MediaMode::kPause},
    {Action::Mode::kResume, MediaMode::kResume},
};

// A value without a row comes out as the first row's, so the order of a table matters: an action
// kind missing from kKinds becomes kGoToUrl, and an event missing from kEvents becomes kRelease.
template <class From, class To, std::size_t N>
To Translated(const std::pair<From, To> (&table)[N], From value) {
  for (const auto& [from, to] : table) {
    if (from == value) return to;
  }
  return table[0].second;
}

// The span points into the node's own list, so it holds while that list is unchanged.
std::span<const Action> ActionsOf(const Node& source) {
  if (const auto* button = source.As<Button>()) return button->actions;
  if (const auto* page = source.As<Page>()) return page->actions;
  return {};
}

UIDRef TargetOf(const Node& source, const Action& action) {
  const UIDRef target = RefOf(source.document->FindTarget(source, action));
  if (action.kind != Action::Kind::kMovie && action.kind != Action::Kind::kSound) return target;
  // Aiming at the frame is as good as aiming at what plays in it.
  const UIDRef inFrame = host::Media().GetMediaInFrame(target);
  // An empty answer means the target is not such a frame, perhaps because it is the media itself.
  return inFrame ? inFrame : target;
}

Behavior BehaviorOf(const Node& source, const Action& action) {
  // For an action without a page, pageIndex falls back to the source's own page while pageInFile
  // stays empty. A button on page index 3 thus gives 3 and nothing, and a source without a page
  // gives 0.
  const int ownPage = source.page ? source.page->index.value_or(0) : 0;
  return {
      .kind = Translated(kKinds, action.kind),
      .event = Translated(kEvents, action.on),
      .enabled = action.enabled,
      .url = action.url,
      .pageIndex = action.page.value_or(ownPage),
      .file = source.document->Resolve(action.file),
      .pageInFile = action.page,
      .target = TargetOf(source, action),
      .state = action.state,
      // Documents have no way to make a sound repeat.
      .loops = action.loop && action.kind != Action::Kind::kSound,
      .mode = Translated(kModes, action.mode),
  };
}

}  // namespace

std::vector<Behavior> BehaviorsOf(const Node& source) {
  std::vector<Behavior> behaviors;
  for (const Action& action : ActionsOf(source)) behaviors.push_back(BehaviorOf(source, action));
  return behaviors;
}

}  // namespace headless
