#include "html/effects/action_lists.h"

#include <algorithm>
#include <utility>

#include "host/html_effects.h"

namespace brod {
namespace {

bool IsBlank(char16_t character) { return character == u' ' || character == u'\t'; }

WideString WithoutBlanks(WideView text) {
  WideString rest(text);
  std::erase_if(rest, IsBlank);
  return rest;
}

/// Without empty parts.
std::vector<WideString> SplitString(WideView text, char16_t separator) {
  std::vector<WideString> parts = Split(text, separator);
  std::erase(parts, WideString());
  return parts;
}

/// Takes what precedes the first of `stops` off the front of `text`.
WideView TakeUntil(WideView& text, WideView stops) {
  const WideView taken = text.substr(0, text.find_first_of(stops));
  text.remove_prefix(taken.size());
  return taken;
}

/// Takes `character` off the front of `text`, if it stands there.
bool Take(WideView& text, char16_t character) {
  if (!text.starts_with(character)) return false;
  text.remove_prefix(1);
  return true;
}

std::vector<WideString> ParseArguments(WideView text) {
  std::vector<WideString> arguments = Split(WithoutBlanks(text), u',');
  if (!arguments.empty() && arguments.back().empty()) arguments.pop_back();
  return arguments;
}

/// Up to a slash or a comma that is not in parentheses.
WideString TakeActionText(WideView& text) {
  WideString actions(TakeUntil(text, u"(/,"));
  while (text.starts_with(u'(')) {
    actions += TakeUntil(text, u")");
    actions += TakeUntil(text, u"(/,");
  }
  return actions;
}

}  // namespace

ActionList ParseActionList(WideView text) {
  using Kind = EffectAction::Kind;
  ActionList actions;
  while (!text.empty()) {
    const WideString token(TakeUntil(text, u" \t("));
    if (Take(text, u'(')) {
      const WideView arguments = TakeUntil(text, u")");
      if (Take(text, u')')) {
        actions.push_back({Kind::kCall, token, ParseArguments(arguments)});
        continue;
      }
    } else if (!text.empty()) {
      text.remove_prefix(1);
    }
    if (!token.empty()) {
      actions.push_back({ParseLeadingReal(token) ? Kind::kNumber : Kind::kWord, token});
    }
  }
  return actions;
}

WideString WriteActionList(const ActionList& actions) {
  WideString text;
  for (const auto& [kind, name, arguments] : actions) {
    const bool isCall = kind == EffectAction::Kind::kCall;
    AppendWithSpace(text, isCall ? MakeCallText(name, Join(arguments, u",")) : name);
  }
  return text;
}

bool IsEffectStateCall(const EffectAction& action) {
  return action.kind == EffectAction::Kind::kCall && !action.arguments.empty() &&
         (action.name == Loom::kSetVerb || action.name == Loom::kResetVerb ||
          action.name == Loom::kRemoveVerb);
}

bool IsSetCall(const EffectAction& action) {
  return IsEffectStateCall(action) && action.name == Loom::kSetVerb;
}

TriggerMap ParseTriggerList(WideView text) {
  TriggerMap triggers;
  while (!text.empty()) {
    const WideString actions = TakeActionText(text);
    const WideString event = Take(text, u'/') ? WithoutBlanks(TakeUntil(text, u",")) : u"";
    if (!Take(text, u',') && actions.empty() && event.empty()) break;
    AppendWithSpace(triggers[event.empty() ? WideString(kClickEvent) : event], actions);
  }
  return triggers;
}

WideString WriteTriggerList(const TriggerMap& triggers) {
  std::vector<WideString> items;
  for (const auto& [event, actions] : triggers) items.push_back((actions + u'/').append(event));
  return Join(items, u",");
}

std::optional<EffectGroup> ParseEffectGroupMembers(WideView text) {
  const std::vector<WideString> parts = SplitString(text, u':');
  if (parts.size() != 2) return std::nullopt;

  EffectGroup group{WithoutBlanks(parts.front())};
  for (const WideString& part : SplitString(parts.back(), u',')) {
    WideString& member = group.members.emplace_back(WithoutBlanks(part));
    if (const auto marker = member.find(Loom::kInitialMarker); marker != WideString::npos) {
      member.erase(marker);
      group.initial = member;
    }
  }
  return group;
}

WideString MakeGroupMembersText(WideView group, const std::vector<WideString>& members) {
  return WideString(group) + u':' + Join(members, u",");
}

void AppendWithSpace(WideString& text, WideView more) {
  if (!text.empty() && !more.empty()) text += u' ';
  text += more;
}

void PrependWithSpace(WideString& text, WideView more) {
  const WideString rest = std::exchange(text, WideString(more));
  AppendWithSpace(text, rest);
}

WideString MakeCallText(WideView name, WideView argument) {
  return WideString(name).append(u"(").append(argument).append(u")");
}

WideString SecondsText(double seconds) { return RealText(seconds) + u's'; }

}  // namespace brod
