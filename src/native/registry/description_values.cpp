/*
 * Small lookups and comparisons on description dictionaries, shared by the equality, registry and
 * slideshow code. They differ mainly in how they treat a missing value.
 */
#include "native/registry/description_values.h"

#include "shared/text_utilities.h"

namespace brod {

WideString StringAt(const ObjectPtr& dictionary, WideView key) {
  return GetDictString(dictionary, key).value_or(WideString());
}

std::vector<ObjectPtr> ElementsAt(const ObjectPtr& dictionary, WideView key) {
  return GetArrayElements(GetDictValue(dictionary, key));
}

WideString EffectiveID(const ObjectPtr& description) {
  const WideString unique = StringAt(description, u"UniqueID");
  return unique.empty() ? StringAt(description, u"ID") : unique;
}

bool SameString(const ObjectPtr& a, const ObjectPtr& b, WideView key) {
  return StringAt(a, key) == StringAt(b, key);
}

bool SameRequiredString(const ObjectPtr& a, const ObjectPtr& b, WideView key) {
  const auto text = GetDictString(a, key);
  // Two strings that are present but empty do pass; only absence fails.
  return text && text == GetDictString(b, key);
}

bool SamePixelSize(const ObjectPtr& a, const ObjectPtr& b) {
  const auto first = GetDictRect(a, u"Bounds");
  const auto second = GetDictRect(b, u"Bounds");
  return first && second &&
         CeilWithTolerance(first->Width()) == CeilWithTolerance(second->Width()) &&
         CeilWithTolerance(first->Height()) == CeilWithTolerance(second->Height());
}

bool SameButForOrientation(WideView a, WideView b) {
  // "pic_P" and "pic_L" match through the shared "pic_", while "pic_P" and "pic_10" fail on
  // length. The test for empty keeps size() - 1 from wrapping round.
  return a.size() == b.size() && (a.empty() || b.starts_with(a.substr(0, a.size() - 1)));
}

}  // namespace brod
