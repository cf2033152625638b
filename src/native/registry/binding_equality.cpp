/*
 * Compares the "Bindings" arrays of two descriptions pair by pair, so the same bindings in another
 * order count as different. An entry's type decides the comparison: event bindings go through
 * their actions, matching bindings through their strings and target. Actions can sit in groups,
 * whose elements are again entries with an action or a group, so those two comparisons call each
 * other to any depth.
 */
#include "native/registry/binding_equality.h"

#include "native/bindings.h"
#include "native/registry/description_values.h"

namespace brod {
namespace {

bool ActionEntriesEqual(const ObjectPtr& a, const ObjectPtr& b);

bool ParametersEqual(const ObjectPtr& a, const ObjectPtr& b) {
  return SameRequiredString(a, b, u"Key") && SameString(a, b, u"Value");
}

bool ActionsEqual(const ObjectPtr& a, const ObjectPtr& b) {
  return SameRequiredString(a, b, u"Selector") && SameString(a, b, u"Target") &&
         SameElements(a, b, u"Parameters", ParametersEqual);
}

bool ActionGroupsEqual(const ObjectPtr& a, const ObjectPtr& b) {
  const auto type = GetDictInt(a, u"Type");
  // Two groups that both lack a type are unequal; the test of the optional comes first for that
  // reason.
  return type && type == GetDictInt(b, u"Type") &&
         SameElements(a, b, u"Actions", ActionEntriesEqual);
}

bool ActionEntriesEqual(const ObjectPtr& a, const ObjectPtr& b) {
  const ObjectPtr actionA = GetDictValue(a, u"Action");
  const ObjectPtr actionB = GetDictValue(b, u"Action");
  const ObjectPtr groupA = GetDictValue(a, u"ActionGroup");
  const ObjectPtr groupB = GetDictValue(b, u"ActionGroup");
  if (!groupA && !groupB) return ActionsEqual(actionA, actionB);
  // With a group on either side, a plain action on either side makes the entries unequal.
  return !actionA && !actionB && ActionGroupsEqual(groupA, groupB);
}

bool MatchingBindingsEqual(const ObjectPtr& a, const ObjectPtr& b, const WideString& ownerA,
                           const WideString& ownerB) {
  for (const WideView key : {u"Attr", u"Value", u"Set", u"To"}) {
    if (!SameRequiredString(a, b, key)) return false;
  }
  const auto targetA = GetDictString(a, u"Target");
  const auto targetB = GetDictString(b, u"Target");
  // Two missing targets match although the owners' IDs differ. If only one is missing, its owner's
  // ID stands in: an overlay "x" without a target matches a binding that names "x".
  const bool sameTarget =
      (!targetA && !targetB) || targetA.value_or(ownerA) == targetB.value_or(ownerB);
  // "Else" may be absent, but absent and empty are not the same here, unlike in SameString.
  return sameTarget && GetDictString(a, u"Else") == GetDictString(b, u"Else");
}

}  // namespace

bool BindingListsEqual(const ObjectPtr& a, const ObjectPtr& b) {
  return SameElements(a, b, u"Bindings", [&](const ObjectPtr& entryA, const ObjectPtr& entryB) {
    // An entry without a type is read as an event binding, so it can equal one that says so.
    const std::int32_t type = GetDictInt(entryA, u"Type").value_or(kOnEventBindingType);
    if (type != GetDictInt(entryB, u"Type").value_or(kOnEventBindingType)) return false;

    const ObjectPtr bindingA = GetDictValue(entryA, u"Binding");
    const ObjectPtr bindingB = GetDictValue(entryB, u"Binding");
    switch (type) {
      case kOnEventBindingType:
        return SameRequiredString(bindingA, bindingB, u"Name") &&
               ActionEntriesEqual(bindingA, bindingB);
      case kMatchingBindingType:
        return MatchingBindingsEqual(bindingA, bindingB, StringAt(a, u"ID"), StringAt(b, u"ID"));
      default:
        // Other types are compared by type alone.
        return true;
    }
  });
}

}  // namespace brod
