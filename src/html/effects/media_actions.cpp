/*
 * Translates what a list does to the effects "paused" and "running" of a movie or sound into one
 * effect per action, and writes the style blocks for those effects. The conversion walks the list,
 * reads one or two neighbouring calls as a code, and records the code in a map by media item. The
 * codes of an item are what the writing step takes to make its blocks. Conversion, feedback
 * triggers and blocks build their names from the same code table, so that they refer to the same
 * effects.
 */
#include "html/effects/media_actions.h"

#include <algorithm>

#include "host/html_effects.h"
#include "html/effects/effect_names.h"
#include "html/effects/style_nodes.h"

namespace brod {
namespace {

using enum MediaActionCode;
using Loom::kRemoveVerb;
using Loom::kResetVerb;
using Loom::kSetVerb;

struct MediaEffect {
  WideView suffix;
  WideView playState;
};

/// In the order of the codes.
constexpr MediaEffect kMediaEffects[] = {{kAutoplaySuffix, u"running"},
                                         {kPlaySuffix, u"running"},
                                         {kPauseSuffix, u"paused"},
                                         {kPlaySuffix, u"running"},
                                         {kStopSuffix, u"none"}};

/// What is done to the effect "paused", if anything, and then to "running".
struct LibrarySyntax {
  WideView pausedVerb;
  WideView runningVerb;
  MediaActionCode code;
};

// A row with an empty first verb is for a lone "running" call. No row has an empty second verb, so
// a pair whose second call is not about "running" matches nothing.
constexpr LibrarySyntax kLibrarySyntax[] = {
    {kRemoveVerb, kResetVerb, kPlay},  {kRemoveVerb, kSetVerb, kResume},
    {kRemoveVerb, kRemoveVerb, kStop}, {kSetVerb, kRemoveVerb, kPause},
    {{}, kResetVerb, kPlay},           {{}, kSetVerb, kPlay},
    {{}, kRemoveVerb, kStop},
};

/// Lets a stop take effect before the play that follows it.
constexpr WideView kShortestDelay = u"1ms";

// The code is the index, so the table needs one row per enumerator, in the same order: `kStop` has
// the value 4 and finds the fifth row, with the play state "none".
const MediaEffect& EffectOf(MediaActionCode code) {
  return kMediaEffects[static_cast<std::size_t>(code)];
}

WideString MakeMediaEffectName(UIDRef media, MediaActionCode code) {
  return MakeEffectName(media, EffectOf(code).suffix);
}

// The verb is a view of the action's name, so the list it was read from must outlive it unchanged.
struct MediaCall {
  WideView verb;
  ItemEffect effect;

  WideView VerbFor(WideView suffix) const { return effect.suffix == suffix ? verb : WideView(); }
};

std::optional<MediaCall> MediaCallAt(const ActionList& actions, std::size_t index,
                                     IDataBase& database) {
  // An index past the end answers nothing, which lets the caller look one action ahead at the end
  // of the list.
  if (index >= actions.size() || !IsEffectStateCall(actions[index])) return std::nullopt;
  const auto effect = ParseMediaEffectName(database, actions[index].arguments.front());
  if (!effect) return std::nullopt;
  return MediaCall{actions[index].name, *effect};
}

std::optional<MediaActionCode> FindCode(WideView pausedVerb, WideView runningVerb) {
  for (const LibrarySyntax& row : kLibrarySyntax) {
    if (row.pausedVerb == pausedVerb && row.runningVerb == runningVerb) return row.code;
  }
  return std::nullopt;
}

std::optional<MediaActionCode> CodeOfPair(const MediaCall& first, const MediaCall& second) {
  if (first.effect.suffix != Loom::kPausedSuffix) return std::nullopt;
  return FindCode(first.verb, second.VerbFor(Loom::kRunningSuffix));
}

}  // namespace

void AddMediaFeedbackTriggers(Loom::CHTMLNode& rule, UIDRef media) {
  for (const auto& [code, event] : MediaFeedbackEvents) {
    // Added after the actions that the rule already has for the event, which are kept.
    AddTriggerEffect(rule, event, MakeCallText(kSetVerb, MakeMediaEffectName(media, code)));
  }
}

std::optional<WideString> ConvertMediaActions(WideView text, IDataBase& database,
                                              MediaConversion conversion, MediaStateMap& used) {
  const ActionList actions = ParseActionList(text);
  ActionList output;
  const auto appendMediaAction = [&](UIDRef media, MediaActionCode code) {
    output.push_back(EffectAction::Call(kSetVerb, MakeMediaEffectName(media, code)));
    used[media].insert(code);
  };

  bool restarts = false;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const auto call = MediaCallAt(actions, i, database);
    if (!call) {
      output.push_back(actions[i]);
      continue;
    }
    const UIDRef media = call->effect.item;
    const auto next = MediaCallAt(actions, i + 1, database);
    const bool isPair = next && next->effect.item == media;
    // Dropped, because as a lone call it would match no row and the whole conversion would fail.
    if (!isPair && call->VerbFor(Loom::kPausedSuffix) == kRemoveVerb) continue;
    // Both calls are used up, or the second would be converted again as a lone "running" call.
    if (isPair) ++i;

    const auto code =
        isPair ? CodeOfPair(*call, *next) : FindCode({}, call->VerbFor(Loom::kRunningSuffix));
    if (!code || (conversion.initial && code != kPlay)) return std::nullopt;
    // Removing "paused" and resetting "running" gives `kPlay`. In an initial effect that becomes
    // one autoplay call; elsewhere it becomes stop, a delay of 1ms, and play. Both stop and play
    // are then recorded as used.
    if (code == kPlay && !conversion.initial) {
      appendMediaAction(media, kStop);
      output.push_back(EffectAction::Delay(kShortestDelay));
      restarts = true;
    }
    appendMediaAction(media, conversion.initial ? kAutoplay : *code);
  }

  const auto isIndependent = [](const EffectAction& action) {
    return action.IsWord(kIndependentWord);
  };
  // The word is put in front once, and not where the list already brought it along.
  if (restarts && conversion.independent && std::ranges::none_of(output, isIndependent)) {
    output.insert(output.begin(), EffectAction::Word(kIndependentWord));
  }
  return WriteActionList(output);
}

void WriteMediaEffects(Loom::CHTMLNode& styleSheet, UIDRef media, WideView className,
                       const std::set<MediaActionCode>& codes) {
  for (Loom::CHTMLNode* earlier : styleSheet.FindAllByMetadata(
           Loom::kMediaControlEffectKey, media.uid, Loom::NodeType::kStyleBlock)) {
    earlier->Detach();
  }

  std::vector<WideString> members;
  for (const MediaActionCode code : codes) {
    const WideString name = MakeMediaEffectName(media, code);
    // To play and to resume are one effect.
    if (std::ranges::count(members, name) > 0) continue;
    // Autoplay gets a block but is no member of the group. Play, resume and stop give two blocks
    // and a group of two; autoplay and play give two blocks and no group.
    if (code != kAutoplay) members.push_back(name);

    Loom::CHTMLNode& effect = styleSheet.Append(MakeEffectBlock(name));
    effect.SetMetadata(Loom::kMediaControlEffectKey, media.uid);
    AppendClassRule(effect, className)
        .AddProperty(Loom::kMediaPlayStateProperty, EffectOf(code).playState);
  }
  if (members.size() > 1) {
    styleSheet.Append(std::make_unique<Loom::CHTMLStyleBlock>(Loom::kEffectGroupBlock))
        .SetAttribute(Loom::kGroupMembersArgument,
                      MakeGroupMembersText(MakeEffectGroupName(media), members));
  }
}

}  // namespace brod
