/*
 * Turns typed bindings into the array of dictionaries that a description holds under "Bindings".
 * WriteEach makes a dictionary for each element and hands it to a writer, so the writers here fill
 * a dictionary they are given or return a nested one. WriteAction serves both an event binding and
 * the members of a group, and through it groups nest to any depth.
 */
#include "overlays/binding_serializer.h"

namespace brod {
namespace {

// Declared ahead because WriteActionGroup passes it to WriteEach.
void WriteAction(const OverlayAction& action, const ObjectPtr& holder);

// The const in the pair matches the element type of a map; without it each call would convert the
// element to a temporary copy.
void WriteParameter(const std::pair<const WideString, WideString>& parameter,
                    const ObjectPtr& out) {
  SetDictString(out, u"Key", parameter.first);
  SetDictString(out, u"Value", parameter.second);
}

ObjectPtr WriteSimpleAction(const SimpleOverlayAction& action) {
  ObjectPtr out = NewDictionaryObject();
  SetDictString(out, u"Target", action.target);
  SetDictString(out, u"Selector", action.selector);
  SetDictInt(out, u"LoopCount", static_cast<std::int32_t>(action.loopCount));
  // The key is set even when there are no parameters, with an empty array.
  out->Set(u"Parameters", WriteEach(action.parameters, WriteParameter));
  return out;
}

ObjectPtr WriteActionGroup(const CompoundOverlayAction& group) {
  ObjectPtr out = NewDictionaryObject();
  SetDictInt(out, u"Type", static_cast<std::int32_t>(group.groupType));
  SetDictInt(out, u"LoopCount", static_cast<std::int32_t>(group.loopCount));
  out->Set(u"Actions", WriteEach(group.actions, WriteAction));
  return out;
}

void WriteAction(const OverlayAction& action, const ObjectPtr& holder) {
  if (const auto* simple = std::get_if<SimpleOverlayAction>(&action)) {
    holder->Set(u"Action", WriteSimpleAction(*simple));
  } else {
    // std::get throws for any other alternative, so a new kind of action needs a branch of its
    // own.
    holder->Set(u"ActionGroup", WriteActionGroup(std::get<CompoundOverlayAction>(action)));
  }
}

ObjectPtr WriteOnEventBinding(const OverlayOnEventBinding& binding) {
  ObjectPtr out = NewDictionaryObject();
  SetDictString(out, u"Name", binding.eventName);
  SetDictString(out, u"Target", binding.target);
  // Without an action neither "Action" nor "ActionGroup" is set, which ReadAction takes as no
  // action.
  if (binding.action) WriteAction(*binding.action, out);
  return out;
}

ObjectPtr WriteMatchingBinding(const OverlayMatchingBinding& binding) {
  ObjectPtr out = NewDictionaryObject();
  SetDictString(out, u"Target", binding.target);
  SetDictString(out, u"Attr", binding.attr);
  SetDictString(out, u"Value", binding.value);
  SetDictString(out, u"Set", binding.set);
  SetDictString(out, u"To", binding.to);
  SetDictString(out, u"Else", binding.elseValue);
  return out;
}

// "Type" and the layout under "Binding" have to agree, since ReadBindings chooses its reader by
// the number alone.
void WriteBindingEntry(const OverlayBinding& binding, const ObjectPtr& out) {
  if (const auto* onEvent = std::get_if<OverlayOnEventBinding>(&binding)) {
    SetDictInt(out, u"Type", static_cast<std::int32_t>(BindingKind::kOnEvent));
    out->Set(u"Binding", WriteOnEventBinding(*onEvent));
  } else {
    SetDictInt(out, u"Type", static_cast<std::int32_t>(BindingKind::kMatching));
    out->Set(u"Binding", WriteMatchingBinding(std::get<OverlayMatchingBinding>(binding)));
  }
}

}  // namespace

ObjectPtr WriteBindings(const std::vector<OverlayBinding>& bindings) {
  return WriteEach(bindings, WriteBindingEntry);
}

}  // namespace brod
