/*
 * Creates the dictionary that a description starts out as, through the creator in `build`, and
 * stores an orientation in it as a number.
 */
#include "native/builders/descriptions.h"

namespace brod {

ObjectPtr NewDescription(const PageBuild& build, WideView type, WideView id, const TWRect& bounds) {
  ObjectPtr description = build.creator.NewDictionary();
  SetDictEntries(description, {{u"Type", type}, {u"ID", id}, {u"Bounds", bounds}});
  return description;
}

void SetOrientationNumber(const ObjectPtr& description, Orientation orientation) {
  SetDictInt(description, u"Orientation", static_cast<std::int32_t>(orientation));
}

}  // namespace brod
