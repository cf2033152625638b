#pragma once

// The texts in which a style sheet says what happens when; host/html_effects.h has examples.

#include <map>
#include <optional>
#include <vector>

#include "host/wide_string.h"

namespace brod {

/// The actions after this word run side by side, not one after the other.
inline constexpr WideView kIndependentWord = u"independent";

/// One token of a list such as "independent set(F1_show) 500ms".
struct EffectAction {
  enum class Kind { kWord, kCall, kNumber };

  Kind kind = Kind::kWord;
  WideString name;
  std::vector<WideString> arguments{};

  static EffectAction Word(WideView word) { return {Kind::kWord, WideString(word)}; }
  static EffectAction Call(WideView verb, WideString argument) {
    return {Kind::kCall, WideString(verb), {std::move(argument)}};
  }
  static EffectAction Delay(WideView text) { return {Kind::kNumber, WideString(text)}; }

  bool IsWord(WideView word) const { return kind == Kind::kWord && name == word; }
};

using ActionList = std::vector<EffectAction>;

/// A call that is not closed is read as a word.
ActionList ParseActionList(WideView text);
WideString WriteActionList(const ActionList& actions);

/// A call of "set", "reset" or "remove" that has an argument.
bool IsEffectStateCall(const EffectAction& action);
bool IsSetCall(const EffectAction& action);

/// From each event to the text of its actions.
using TriggerMap = std::map<WideString, WideString, std::less<>>;

inline constexpr WideView kClickEvent = u"click";

/// Reads "a/mouseup,b". An item without an event is one for a click.
TriggerMap ParseTriggerList(WideView text);
WideString WriteTriggerList(const TriggerMap& triggers);

struct EffectGroup {
  WideString name;
  /// Without the marker.
  std::vector<WideString> members{};
  /// Empty when no member is marked.
  WideString initial{};
};

/// Reads "group: a, b!initial". Nothing unless there are two parts, with a colon between them.
std::optional<EffectGroup> ParseEffectGroupMembers(WideView text);
WideString MakeGroupMembersText(WideView group, const std::vector<WideString>& members);

/// Both leave out the space when either text is empty.
void AppendWithSpace(WideString& text, WideView more);
void PrependWithSpace(WideString& text, WideView more);

/// "name(argument)".
WideString MakeCallText(WideView name, WideView argument);
/// "2.5s".
WideString SecondsText(double seconds);

}  // namespace brod
