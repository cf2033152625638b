/*
 * Builds the nested dictionaries for events and button actions. A button action becomes a selector
 * with a target and, for some selectors, parameters; an event binding wraps one or more finished
 * actions.
 */
#include "native/bindings.h"

#include "native/overlay_names.h"
#include "shared/dictionary_literal.h"

namespace brod {
namespace {

/// The "Type" of a group whose actions run one after the other.
constexpr std::int32_t kSequentialGroupType = 0;

// Selectors that are not listed here get an empty result, which makes the caller leave out
// "Parameters".
std::vector<ObjectPtr> ParametersOf(const ButtonActionParam& action) {
  if (action.selector == kChangeStateSelector) return {MakeActionParameter(u"state", action.value)};
  if (action.selector == kStartSelector) return {MakeActionFlag(u"stopAtEnd", action.stopAtEnd)};
  if (action.selector == kNextStateSelector || action.selector == kPreviousStateSelector) {
    return {MakeActionFlag(u"stopAtEnd", action.stopAtEnd),
            MakeActionFlag(u"reverseDirection", action.reverse)};
  }
  return {};
}

}  // namespace

ObjectPtr MakeActionParameter(WideView key, WideView value) {
  return DictionaryOf({{u"Key", key}, {u"Value", value}});
}

// The flag is stored as the text "true" or "false", like the other parameter values, and not as a
// boolean.
ObjectPtr MakeActionFlag(WideView key, bool value) {
  return MakeActionParameter(key, value ? u"true" : u"false");
}

ObjectPtr MakeEventBinding(WideView event, const std::vector<ObjectPtr>& actions) {
  const ObjectPtr handler = DictionaryOf({{u"Name", event}});
  // A single action stands directly under "Action". Any other number goes into a group, each
  // wrapped in a dictionary of its own; an empty list thus gives a group without actions.
  if (actions.size() == 1) {
    handler->Set(u"Action", actions.front());
  } else {
    const ObjectPtr entries = NewArrayObject();
    for (const ObjectPtr& action : actions) entries->Append(DictionaryOf({{u"Action", action}}));
    handler->Set(u"ActionGroup",
                 DictionaryOf({{u"Type", kSequentialGroupType}, {u"Actions", entries}}));
  }
  return DictionaryOf({{u"Type", kOnEventBindingType}, {u"Binding", handler}});
}

ObjectPtr BuildButtonActionDictionary(const ButtonActionParam& action,
                                      const OverlayNameMap& nameMap) {
  // The target is looked up in `nameMap`, so the map has to hold the overlay's name by the time
  // this runs.
  ObjectPtr dictionary = DictionaryOf(
      {{u"Selector", action.selector},
       {u"Target", ResolveTargetOverlayId(action.target, action.targetName, nameMap)}});
  if (const auto parameters = ParametersOf(action); !parameters.empty()) {
    dictionary->Set(u"Parameters", ArrayOf(parameters));
  }
  return dictionary;
}

}  // namespace brod
