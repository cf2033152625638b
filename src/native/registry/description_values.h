#pragma once

// What the comparisons of a portrait with a landscape description have in common.

#include <algorithm>

#include "shared/typed_dictionary.h"

namespace brod {

/// A missing string reads as empty, and a missing array as one without elements.
WideString StringAt(const ObjectPtr& dictionary, WideView key);
std::vector<ObjectPtr> ElementsAt(const ObjectPtr& dictionary, WideView key);

/// The "UniqueID" of a description unless that is empty, else its "ID".
WideString EffectiveID(const ObjectPtr& description);

bool SameString(const ObjectPtr& a, const ObjectPtr& b, WideView key);
/// False unless both have the string.
bool SameRequiredString(const ObjectPtr& a, const ObjectPtr& b, WideView key);
/// Whether both have "Bounds", of the same size in whole pixels.
bool SamePixelSize(const ObjectPtr& a, const ObjectPtr& b);
/// Whether two IDs differ at most in their last character, which tells the orientation.
bool SameButForOrientation(WideView a, WideView b);

/// Whether neither has the array, or both have it with elements that are `equal` pair by pair.
template <class Equal>
bool SameElements(const ObjectPtr& a, const ObjectPtr& b, WideView key, Equal equal) {
  return !GetDictValue(a, key) == !GetDictValue(b, key) &&
         std::ranges::equal(ElementsAt(a, key), ElementsAt(b, key), equal);
}

}  // namespace brod
