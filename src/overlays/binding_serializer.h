#pragma once

#include "overlays/overlay_bindings.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// The array for the "Bindings" of a container or button.
ObjectPtr WriteBindings(const std::vector<OverlayBinding>& bindings);

/// An array with one dictionary for each element, which `write(element, dictionary)` fills.
ObjectPtr WriteEach(const auto& elements, auto write) {
  ObjectPtr array = NewArrayObject();
  for (const auto& element : elements) {
    const ObjectPtr dictionary = NewDictionaryObject();
    write(element, dictionary);
    array->Append(dictionary);
  }
  return array;
}

}  // namespace brod
