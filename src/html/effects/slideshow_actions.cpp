/*
 * Writes the action texts that make a multi-state object play as a slideshow or follow a swipe,
 * from the settings in the object's label. A play text is an optional start delay, a call that
 * shows a hidden object, the interval of the first slide, and then the loops. Playing and swiping
 * share the helpers for steps and for showing the object, and both turn their direction round for
 * a reversed slideshow.
 */
#include "html/effects/slideshow_actions.h"

#include <algorithm>
#include <limits>

#include "host/html_effects.h"
#include "html/effects/effect_names.h"
#include "html/effects/style_nodes.h"
#include "html/item_questions.h"
#include "overlays/overlay_properties.h"

namespace brod {
namespace {

/// Every loop is written out, so a label must not ask for more than an overlay can have.
constexpr std::int32_t kMaxLoopCount = std::numeric_limits<std::int16_t>::max();

WideString StepVerb(bool forward, bool wraps) {
  return WideString(forward ? Loom::kNextVerb : Loom::kPreviousVerb)
      .append(wraps ? Loom::kWrapSuffix : WideView());
}

/// The action that shows the object; empty for one that is visible anyway.
WideString EnsureObjectShowEffect(UIDRef object, Loom::CHTMLNode& styleSheet) {
  // The block is looked for among the style sheet's direct children and added there if missing, so
  // a later call for the same object finds it again.
  if (!host::Interactivity().IsHiddenUntilTriggered(object)) return {};
  const Loom::CHTMLNode* effect =
      styleSheet.FindByMetadata(Loom::kShowHideEffectKey, object.uid, Loom::NodeType::kStyleBlock,
                                Loom::SearchDepth::kChildren);
  if (!effect) effect = &styleSheet.Append(MakeShowHideEffect(object, true));
  return MakeCallText(Loom::kSetVerb, effect->GetAttribute(Loom::kEffectNameArgument));
}

/// What follows the first slide's interval.
WideString MakeLoops(const ScriptLabelReader& label, const WideString& interval) {
  // A negative count passes the limit unchanged and means endless play. Zero leaves just the first
  // slide's interval.
  const int loops = std::min(ReadLabelInt(label, property::kSlideshowLoopCount), kMaxLoopCount);
  if (loops == 0) return {};
  const bool reversed = IsReversedSlideshow(label.item);
  const bool stopsAtLast = ReadLabelBool(label, property::kAutoPlayStopAtLast);
  const WideString group = MakeEffectGroupName(label.item);

  WideString playVerb = reversed ? u"play-reverse" : u"play";
  // Stopping at the last slide overrules the count: one plain play call is then written, whether
  // the label asks for three loops or for endless ones.
  if (loops < 0 && !stopsAtLast) playVerb += Loom::kWrapSuffix;
  WideString play = MakeCallText(playVerb, group + u',' + interval);
  if (loops < 0 || stopsAtLast) return play;

  // This step wraps and goes the way the slideshow plays. For two loops and an interval of 3 s the
  // text is: step, 3 s, play, step, 3 s, play, step. For one loop it is: play, step.
  const WideString step = MakeCallText(StepVerb(!reversed, true), group);
  std::vector<WideString> rounds(static_cast<std::size_t>(loops), play + u' ' + step);
  if (loops > 1) rounds.insert(rounds.begin(), step);
  return Join(rounds, u' ' + interval + u' ');
}

}  // namespace

WideString MakeSlideshowPlayActions(UIDRef object, Loom::CHTMLNode& styleSheet,
                                    SlideshowPlay play) {
  const ScriptLabelReader label(object);
  const double delay = ReadLabelDouble(label, property::kAutoStartDelay);
  // With an interval of 3 s and a fade of 0.5 s, each wait is 3.5 s. Without cross-fading, or
  // without a fade in the label, nothing is added.
  const double fade = play.crossFade ? ReadCrossFadeDelay(object).value_or(0) : 0;
  const WideString interval =
      SecondsText(ReadLabelDouble(label, property::kIntervalDuration) + fade);

  WideString actions = play.withDelay && delay > kTolerance ? SecondsText(delay) : WideString();
  AppendWithSpace(actions, EnsureObjectShowEffect(object, styleSheet));
  AppendWithSpace(actions, interval);
  AppendWithSpace(actions, MakeLoops(label, interval));
  return actions;
}

TriggerMap MakeSwipeActions(UIDRef object, Loom::CHTMLNode& styleSheet) {
  const bool wraps = !ReadLabelBool(ScriptLabelReader(object), property::kSwipeStop);
  const auto swipe = [&](bool forward) {
    WideString actions = EnsureObjectShowEffect(object, styleSheet);
    AppendWithSpace(actions, MakeCallText(StepVerb(forward, wraps), MakeEffectGroupName(object)));
    return actions;
  };
  // Normally a swipe from left to right goes back and one from right to left goes on; a reversed
  // slideshow swaps the two.
  const bool reversed = IsReversedSlideshow(object);
  return {{u"orvex-qlm-swipe-LtoR", swipe(reversed)}, {u"orvex-qlm-swipe-RtoL", swipe(!reversed)}};
}

bool IsReversedSlideshow(UIDRef object) {
  return ReadLabelBool(ScriptLabelReader(object), property::kReverseImageOrder);
}

void ReverseSteps(ActionList& actions) {
  for (EffectAction& action : actions) {
    if (action.kind != EffectAction::Kind::kCall) continue;
    const bool wraps = action.name.ends_with(Loom::kWrapSuffix);
    const bool forward = action.name == StepVerb(true, wraps);
    // The whole verb is compared, so a play verb that ends in the wrap suffix is left alone. A
    // step keeps its wrapping: next with wrap becomes previous with wrap.
    if (forward || action.name == StepVerb(false, wraps)) action.name = StepVerb(!forward, wraps);
  }
}

}  // namespace brod
