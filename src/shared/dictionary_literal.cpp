/*
 * Builds typed values and gathers them into dictionaries and arrays, so that a tree can be written
 * as one nested expression. Entry constructors make their values through one shared object, and
 * `DictionaryOf` passes its entries to `SetDictEntries`, which also works on a dictionary that has
 * content.
 */
#include "shared/dictionary_literal.h"

namespace brod {
namespace {

// Built at the first call, so that an entry made while another file's statics are set up finds it
// ready.
const Object& Factory() {
  static const ObjectPtr factory = NewDictionaryObject();
  return *factory;
}

}  // namespace

DictionaryEntry::DictionaryEntry(WideView key, bool value)
    : key(key), value(Factory().NewBoolean(value)) {}

DictionaryEntry::DictionaryEntry(WideView key, std::int32_t value)
    : key(key), value(Factory().NewInteger(value)) {}

DictionaryEntry::DictionaryEntry(WideView key, double value)
    : key(key), value(Factory().NewReal(value)) {}

DictionaryEntry::DictionaryEntry(WideView key, WideView value)
    : key(key), value(Factory().NewString(value)) {}

DictionaryEntry::DictionaryEntry(WideView key, const LXFile& value)
    : key(key), value(Factory().NewFile(value)) {}

ObjectPtr DictionaryOf(const DictionaryEntries& entries) {
  ObjectPtr dictionary = NewDictionaryObject();
  SetDictEntries(dictionary, entries);
  return dictionary;
}

ObjectPtr ArrayOf(const std::vector<ObjectPtr>& elements) {
  ObjectPtr array = NewArrayObject();
  for (const ObjectPtr& element : elements) array->Append(element);
  return array;
}

void SetDictEntries(const ObjectPtr& dictionary, const DictionaryEntries& entries) {
  for (const auto& [key, value] : entries) dictionary->Set(key, value);
}

}  // namespace brod
