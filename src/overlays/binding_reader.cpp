/*
 * Turns the "Bindings" array of a description into typed bindings. ReadBindings picks a reader by
 * each entry's "Type": event bindings go on to ReadAction, which reads one simple action or a
 * group whose members come back to ReadAction, while matching bindings are six plain strings. An
 * error travels up through every level and ends the reading, and bindings appended before it stay
 * in the caller's vector.
 */
#include "overlays/binding_reader.h"

#include <algorithm>

#include "host/xml.h"
#include "overlays/kind_readers.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

// The comparison is exact, so "Click" is not a known event.
constexpr WideView kEventNames[] = {u"click", u"doubleclick", u"enterview"};

/// A parameter becomes an attribute of the action's element, beside the selector and any target.
/// A name with a colon, or "xmlns", would be read as part of a namespace.
bool CanBeParameterOf(const SimpleOverlayAction& action, WideView key) {
  // "target" is free as a parameter name as long as the action has no target of its own.
  const bool taken = key == u"selector" || (key == u"target" && !action.target.empty());
  const bool namespaced = key == u"xmlns" || key.find(u':') != WideView::npos;
  return !taken && !namespaced && host::Xml().IsName(key);
}

ErrorCode ReadSimpleAction(const ObjectPtr& dictionary, SimpleOverlayAction& action) {
  // Selector and target have to be read before the parameters, because CanBeParameterOf looks at
  // the target.
  ReadDictValue(dictionary, u"Selector", action.selector);
  ReadDictValue(dictionary, u"Target", action.target);
  for (const ObjectPtr& entry : GetArrayElements(GetDictValue(dictionary, u"Parameters"))) {
    const auto key = GetDictString(entry, u"Key");
    const auto value = GetDictString(entry, u"Value");
    if (!key || !value) continue;
    if (!CanBeParameterOf(action, *key)) return kInvalidArgumentErr;
    // When a key occurs twice, the later value replaces the earlier one.
    action.parameters[*key] = *value;
  }
  return kSuccess;
}

// Declared ahead because groups and their members read each other.
ErrorCode ReadAction(const ObjectPtr& holder, int nesting, std::optional<OverlayAction>& action);

ErrorCode ReadActionGroup(const ObjectPtr& dictionary, int nesting, CompoundOverlayAction& group) {
  // The count starts at 0 and rises by one for each group, so with a limit of 3 the groups at 0, 1
  // and 2 are read and a fourth level fails. This also bounds the recursion.
  if (nesting == kMaxOverlayNesting) return kInvalidArgumentErr;
  if (const auto type = GetDictInt(dictionary, u"Type")) group.groupType = ActionGroupType{*type};
  // The members of a group without a type are not even looked at, so a bad parameter among them is
  // no error.
  if (group.groupType == ActionGroupType::kUnset) return kSuccess;

  for (const ObjectPtr& holder : GetArrayElements(GetDictValue(dictionary, u"Actions"))) {
    std::optional<OverlayAction> member;
    BROD_TRY(ReadAction(holder, nesting + 1, member));
    if (member) group.actions.push_back(std::move(*member));
  }
  return kSuccess;
}

/// Leaves `action` empty when `holder` has none. `nesting` counts the groups around it.
ErrorCode ReadAction(const ObjectPtr& holder, int nesting, std::optional<OverlayAction>& action) {
  // "Action" wins when a holder has both keys.
  if (const ObjectPtr simple = GetDictValue(holder, u"Action")) {
    return ReadSimpleAction(simple, action.emplace().emplace<SimpleOverlayAction>());
  }
  if (const ObjectPtr group = GetDictValue(holder, u"ActionGroup")) {
    return ReadActionGroup(group, nesting, action.emplace().emplace<CompoundOverlayAction>());
  }
  return kSuccess;
}

ErrorCode ReadOnEventBinding(const ObjectPtr& dictionary, std::vector<OverlayBinding>& bindings) {
  const WideString name = GetDictString(dictionary, u"Name").value_or(u"");
  if (std::ranges::find(kEventNames, name) == std::end(kEventNames)) return kSuccess;

  OverlayOnEventBinding binding;
  BROD_TRY(ReadAction(dictionary, 0, binding.action));
  if (binding.action) binding.eventName = name;
  bindings.emplace_back(std::move(binding));
  return kSuccess;
}

OverlayMatchingBinding ReadMatchingBinding(const ObjectPtr& dictionary) {
  OverlayMatchingBinding binding;
  ReadDictValue(dictionary, u"Target", binding.target);
  ReadDictValue(dictionary, u"Attr", binding.attr);
  ReadDictValue(dictionary, u"Value", binding.value);
  ReadDictValue(dictionary, u"Set", binding.set);
  ReadDictValue(dictionary, u"To", binding.to);
  ReadDictValue(dictionary, u"Else", binding.elseValue);
  return binding;
}

}  // namespace

ErrorCode ReadBindings(const ObjectPtr& description, std::vector<OverlayBinding>& bindings) {
  for (const ObjectPtr& entry : GetArrayElements(GetDictValue(description, u"Bindings"))) {
    const std::optional<std::int32_t> type = GetDictInt(entry, u"Type");
    if (!type) continue;
    const ObjectPtr binding = GetDictValue(entry, u"Binding");
    // A number that is no enumerator is still a valid value of the enum; it matches no case, and
    // the entry is passed over.
    switch (BindingKind{*type}) {
      case BindingKind::kOnEvent:
        BROD_TRY(ReadOnEventBinding(binding, bindings));
        break;
      case BindingKind::kMatching:
        bindings.emplace_back(ReadMatchingBinding(binding));
        break;
    }
  }
  return kSuccess;
}

}  // namespace brod
