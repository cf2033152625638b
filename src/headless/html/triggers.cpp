/*
 * Turns the actions of a page and its buttons into trigger lists, each trigger being a run of
 * words, a slash and a mouse event. One TriggerWriter serves a page: it writes the words for media
 * that play on load first, then those of the page and of its buttons. The words name effects.
 * Show, hide and media effects are written to the style sheet when first needed, one block to a
 * name, while those for states come from AddStateRules.
 */
#include "headless/html/triggers.h"

#include <algorithm>

#include "headless/html/css_text.h"
#include "headless/html/link_addresses.h"
#include "headless/html/media_content.h"
#include "headless/html/names.h"
#include "host/html_effects.h"
#include "host/uri.h"

namespace headless {
namespace {

using namespace Loom;

// The order here is the order of the triggers in a list, and an action on an event without a row
// yields no trigger.
constexpr std::pair<Action::Event, WideView> kEvents[] = {
    {Action::Event::kRelease, kMouseUpEvent},
    {Action::Event::kPress, kMouseDownEvent},
    {Action::Event::kRollOver, kMouseOverEvent},
    {Action::Event::kRollOff, kMouseOutEvent},
};

/// What a mode does to the effects "paused" and "running".
struct MediaVerbs {
  Action::Mode mode;
  WideView paused;
  WideView running;
};

// Play and resume differ in one verb, reset against set on the running effect, while stop removes
// both. ControlMedia dereferences the row it finds without a test, so each mode that can reach it
// needs one.
constexpr MediaVerbs kMediaVerbs[] = {
    {Action::Mode::kPlay, kRemoveVerb, kResetVerb},
    {Action::Mode::kResume, kRemoveVerb, kSetVerb},
    {Action::Mode::kPause, kSetVerb, kRemoveVerb},
    {Action::Mode::kStop, kRemoveVerb, kRemoveVerb},
};

using Words = std::vector<WideString>;

WideString Call(WideView verb, const WideString& argument) {
  return WideString(verb) + u'(' + argument + u')';
}

class TriggerWriter {
 public:
  TriggerWriter(HtmlArticle& article, const PageTree& page) : article_(article), page_(page) {}

  void AddTriggerList(const Node& source, const std::vector<Action>& actions, CHTMLNode& region);
  void AddInitialEffect();

 private:
  Words WordsFor(const Node& source, const Action& action);
  Words ChangeState(const Node& object, const Action& action);
  Words ControlMedia(const Node& frame, Action::Mode mode);
  WideString SetShown(const Node& item, bool shown);

  /// The effect sets one property of the box, and is marked with `key` as that of `item`.
  void EnsureEffect(const Node& item, WideView suffix, WideView key, const Node& box,
                    WideView property, WideView value);

  HtmlArticle& article_;
  const PageTree& page_;
  std::set<WideString> effects_;
};

// Two release actions with words A and B and a press action with C give A B/ and the release
// event, a comma, then C/ and the press event.
void TriggerWriter::AddTriggerList(const Node& source, const std::vector<Action>& actions,
                                   CHTMLNode& region) {
  if (std::ranges::none_of(actions, &Action::enabled)) return;
  Words triggers;
  for (const auto& [event, eventName] : kEvents) {
    Words words;
    for (const Action& action : actions) {
      if (!action.enabled || action.on != event) continue;
      std::ranges::copy(WordsFor(source, action), std::back_inserter(words));
    }
    if (!words.empty()) triggers.push_back((Join(words, u" ") + u'/').append(eventName));
  }
  // An enabled action that yields no words still brings the property, with an empty list.
  region.AddProperty(kTriggerEffectProperty, Join(triggers, u","));
}

void TriggerWriter::AddInitialEffect() {
  Words words;
  for (const PlacedItem* item : page_.items) {
    const Node* media = PlayableMediaIn(*item->node);
    if (!media || item->flattened || !PlaysOnLoad(*media)) continue;
    if (const double delay = media->As<Media>()->delay; delay > 0) {
      words.push_back(CssNumber(delay) + u's');
    }
    std::ranges::copy(ControlMedia(*item->node, Action::Mode::kPlay), std::back_inserter(words));
  }
  if (words.empty()) return;
  page_.root.Prepend(
      std::make_unique<CHTMLStyleProperty>(kInitialEffectProperty, Join(words, u" ")));
}

Words TriggerWriter::WordsFor(const Node& source, const Action& action) {
  // An address settles the matter whatever the action's kind, so the switch below sees just the
  // actions without one.
  if (const WideString address = ActionAddress(article_, source, action); !address.empty()) {
    return {Call(u"goto", EncodeURIComponent(address))};
  }
  const Node* target = article_.document.FindTarget(source, action);
  // ControlMedia and the box rules work on the frame, so an action aimed at media is moved to its
  // parent.
  if (target && target->As<Media>()) target = target->parent;
  if (!page_.Has(target)) return {};

  // A flattened target can still be shown or hidden, but its media and states get no words.
  const bool isLive = !page_.itemsByNode.at(target).flattened;
  switch (action.kind) {
    case Action::Kind::kShow:
    case Action::Kind::kHide:
      return {SetShown(*target, action.kind == Action::Kind::kShow)};
    case Action::Kind::kMovie:
    case Action::Kind::kSound:
      return isLive ? ControlMedia(*target, action.mode) : Words();
    case Action::Kind::kGoToState:
    case Action::Kind::kNextState:
    case Action::Kind::kPreviousState:
      return isLive && target->As<MultiState>() ? ChangeState(*target, action) : Words();
    default:
      return {};
  }
}

Words TriggerWriter::ChangeState(const Node& object, const Action& action) {
  WideString change;
  if (action.kind == Action::Kind::kGoToState) {
    // A missing state becomes -1 and wraps to the largest size_t, so the range test below rejects
    // it as it does a number past the last child.
    const auto state = static_cast<std::size_t>(action.state.value_or(-1));
    if (state >= object.children.size()) return {};
    change = Call(kSetVerb, StateEffectName(object, state));
  } else {
    WideString verb(action.kind == Action::Kind::kNextState ? kNextVerb : kPreviousVerb);
    if (action.loop) verb += kWrapSuffix;
    change = Call(verb, EffectName(object, kEffectGroupSuffix));
  }
  if (object.As<MultiState>()->hiddenUntilTriggered) return {SetShown(object, true), change};
  return {change};
}

Words TriggerWriter::ControlMedia(const Node& frame, Action::Mode mode) {
  const Node* media = PlayableMediaIn(frame);
  if (!media) return {};
  EnsureEffect(*media, kRunningSuffix, kMediaControlEffectKey, frame, kMediaPlayStateProperty,
               u"running");
  EnsureEffect(*media, kPausedSuffix, kMediaControlEffectKey, frame, kMediaPlayStateProperty,
               u"paused");
  const MediaVerbs& verbs = *std::ranges::find(kMediaVerbs, mode, &MediaVerbs::mode);
  return {Call(verbs.paused, EffectName(*media, kPausedSuffix)),
          Call(verbs.running, EffectName(*media, kRunningSuffix))};
}

WideString TriggerWriter::SetShown(const Node& item, bool shown) {
  // The value inherit, unlike visible, leaves an item hidden while a box around it is hidden.
  EnsureEffect(item, kShowSuffix, kShowHideEffectKey, item, kVisibilityProperty, u"inherit");
  EnsureEffect(item, kHideSuffix, kShowHideEffectKey, item, kVisibilityProperty, u"hidden");
  return Call(kSetVerb, EffectName(item, shown ? kShowSuffix : kHideSuffix));
}

void TriggerWriter::EnsureEffect(const Node& item, WideView suffix, WideView key, const Node& box,
                                 WideView property, WideView value) {
  const WideString name = EffectName(item, suffix);
  // A later call with a known name adds nothing, so a name must stand for the same box, property
  // and value each time.
  if (!effects_.insert(name).second) return;
  CHTMLNode& effect = AddBlock(article_.styleSheet, kEffectBlock, kEffectNameArgument, name);
  effect.SetMetadata(key, item.uid);
  AddRule(effect, BoxSelector(box)).AddProperty(property, value);
}

}  // namespace

// The page node must hold a Page and each button needs a trigger region, as both are dereferenced
// without a test.
void AddTriggers(HtmlArticle& article, const PageTree& page) {
  TriggerWriter writer(article, page);
  writer.AddInitialEffect();
  writer.AddTriggerList(page.page, page.page.As<Page>()->actions, page.background);
  for (const PlacedItem* item : page.items) {
    if (const auto* button = item->node->As<Button>()) {
      writer.AddTriggerList(*item->node, button->actions, *item->triggerRegion);
    }
  }
}

}  // namespace headless
