/*
 * Turns a script's value into a tree of typed objects. `ScriptValueToObject` handles the scalars
 * itself and hands lists to one of two helpers, which call it back for each element, so nested
 * lists are followed by recursion. A helper whose `Set` or `Append` is refused drops the container
 * it was filling and answers null.
 */
#include "api/scripting/script_objects.h"

#include <algorithm>

namespace brod {
namespace {

bool IsRecordEntry(const ScriptData& element) {
  const auto* pair = element.As<ScriptList>();
  return pair && pair->size() == 2 && pair->front().As<WideString>();
}

/// Under these keys a path may be given as a text.
bool NamesAFile(WideView key) { return key == u"tocImage" || key == u"file"; }

// Each entry must already have passed `IsRecordEntry`, because the casts below are dereferenced
// without a test.
ObjectPtr ScriptRecordToDictionary(const ScriptList& record, const ScriptContext& context) {
  ObjectPtr dictionary = NewDictionaryObject();
  for (const ScriptData& entry : record) {
    const ScriptList& pair = *entry.As<ScriptList>();
    const WideString& key = *pair.front().As<WideString>();
    // A text under any other key stays a text. When no file can be had here, the value takes the
    // general conversion.
    const auto file = NamesAFile(key) ? pair.back().GetFile(context) : std::nullopt;
    ObjectPtr value = file ? dictionary->NewFile(*file) : ScriptValueToObject(pair.back(), context);
    if (!dictionary->Set(key, std::move(value))) return nullptr;
  }
  return dictionary;
}

ObjectPtr ScriptListToArray(const ScriptList& list, const ScriptContext& context) {
  ObjectPtr array = NewArrayObject();
  for (const ScriptData& element : list) {
    if (!array->Append(ScriptValueToObject(element, context))) return nullptr;
  }
  return array;
}

}  // namespace

ObjectPtr ScriptValueToObject(const ScriptData& value, const ScriptContext& context) {
  if (const auto* list = value.As<ScriptList>()) {
    // `all_of` holds for an empty list, hence the separate test. {{"a", 1}, {"b", 2}} is a record,
    // while {{"a", 1}, 5} is an array.
    const bool isRecord = !list->empty() && std::ranges::all_of(*list, IsRecordEntry);
    return isRecord ? ScriptRecordToDictionary(*list, context) : ScriptListToArray(*list, context);
  }
  // Serves only to make the scalars below and is never returned.
  const ObjectPtr factory = NewDictionaryObject();
  if (const auto* flag = value.As<bool>()) return factory->NewBoolean(*flag);
  if (const auto* text = value.As<WideString>()) return factory->NewString(*text);
  if (const auto* number = value.As<std::int32_t>()) return factory->NewInteger(*number);
  if (const auto* number = value.As<std::int64_t>()) return factory->NewLongInteger(*number);
  if (const auto* real = value.As<double>()) return factory->NewReal(*real);
  if (const auto* file = value.As<LXFile>()) return factory->NewFile(*file);
  return nullptr;
}

}  // namespace brod
