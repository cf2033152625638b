#pragma once

// Typed dictionaries, written as they read:
//
//     DictionaryOf({{u"Type", u"verticalSwipe"}, {u"Handler", u"scroll"}})

#include "shared/typed_dictionary.h"

namespace brod {

/// A key and a value, which has the type that it was written with.
struct DictionaryEntry {
  DictionaryEntry(WideView key, ObjectPtr value) : key(key), value(std::move(value)) {}
  DictionaryEntry(WideView key, bool value);
  DictionaryEntry(WideView key, std::int32_t value);
  DictionaryEntry(WideView key, double value);
  DictionaryEntry(WideView key, WideView value);
  /// Without this a literal text would be taken for a boolean.
  DictionaryEntry(WideView key, const char16_t* value) : DictionaryEntry(key, WideView(value)) {}
  DictionaryEntry(WideView key, const LXFile& value);
  /// An array of four reals, for an empty rectangle too.
  DictionaryEntry(WideView key, const TWRect& value) : key(key), value(NewRectArray(value)) {}

  WideString key;
  ObjectPtr value;
};

using DictionaryEntries = std::vector<DictionaryEntry>;

/// A later entry replaces an earlier one.
ObjectPtr DictionaryOf(const DictionaryEntries& entries);
ObjectPtr ArrayOf(const std::vector<ObjectPtr>& elements);

/// Adds the entries, replacing what stands under their keys.
void SetDictEntries(const ObjectPtr& dictionary, const DictionaryEntries& entries);

}  // namespace brod
