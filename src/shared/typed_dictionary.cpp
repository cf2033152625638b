/*
 * Gives typed access to trees of Object values and tolerates empty pointers throughout. Getters
 * find a node with GetDictValue and hand it to GetLeaf, setters hand a matching pair of Object
 * methods to SetLeaf, and ReadDictValue passes a getter's answer to Overwrite. Points and
 * rectangles are stored as arrays of reals and read back slot by slot. All state lives in the
 * objects themselves.
 */
#include "shared/typed_dictionary.h"

namespace brod {
namespace {

// The method pointer settles both the type asked for and the type test, since a node of another
// type answers nothing.
template <class Value>
std::optional<Value> GetLeaf(const ObjectPtr& value, std::optional<Value> (Object::*get)() const) {
  return value ? ((*value).*get)() : std::nullopt;
}

// Value is deduced from the two method pointers alone. The type_identity_t keeps the last argument
// out of it; otherwise a file would deduce LXFile there and const LXFile& from the methods, and
// fail to compile.
template <class Value>
bool SetLeaf(const ObjectPtr& dictionary, WideView key, bool (Object::*set)(Value),
             ObjectPtr (Object::*create)(Value) const, std::type_identity_t<Value> value) {
  if (!dictionary) return false;
  const ObjectPtr existing = dictionary->Get(key);
  // The existing node's own setter is the type test. When it accepts, everyone who holds that node
  // sees the change; when it refuses, a new node takes over the key and holders of the old one
  // keep the old value. If `dictionary` is a value of another type, Get finds nothing and Set
  // refuses, so the answer is false.
  return (existing && ((*existing).*set)(value)) ||
         dictionary->Set(key, ((*dictionary).*create)(value));
}

template <class Value>
bool Overwrite(Value& field, std::optional<Value> value) {
  // Without a value the field keeps what it had, so callers can fill in defaults beforehand.
  if (value) field = std::move(*value);
  return value.has_value();
}

ObjectPtr NewRealArray(std::initializer_list<double> values) {
  ObjectPtr array = NewArrayObject();
  for (const double value : values) array->Append(array->NewReal(value));
  return array;
}

}  // namespace

ObjectPtr NewPointArray(const TWPoint& point) { return NewRealArray({point.x, point.y}); }

// GetDictRect reads the slots in this same order, so the two must change together.
ObjectPtr NewRectArray(const TWRect& rect) {
  return NewRealArray({rect.left, rect.top, rect.right, rect.bottom});
}

bool SetDictBool(const ObjectPtr& dictionary, WideView key, bool value) {
  return SetLeaf(dictionary, key, &Object::SetBoolean, &Object::NewBoolean, value);
}

bool SetDictInt(const ObjectPtr& dictionary, WideView key, std::int32_t value) {
  return SetLeaf(dictionary, key, &Object::SetInteger, &Object::NewInteger, value);
}

bool SetDictReal(const ObjectPtr& dictionary, WideView key, double value) {
  return SetLeaf(dictionary, key, &Object::SetReal, &Object::NewReal, value);
}

bool SetDictString(const ObjectPtr& dictionary, WideView key, WideView value) {
  return SetLeaf(dictionary, key, &Object::SetString, &Object::NewString, value);
}

bool SetDictFile(const ObjectPtr& dictionary, WideView key, const LXFile& value) {
  return SetLeaf(dictionary, key, &Object::SetFile, &Object::NewFile, value);
}

bool SetDictDate(const ObjectPtr& dictionary, WideView key, LXTime value) {
  return SetLeaf(dictionary, key, &Object::SetDate, &Object::NewDate, value);
}

void SetDictRect(const ObjectPtr& dictionary, WideView key, const TWRect& rect) {
  // An empty rectangle does not clear the key: a rectangle stored earlier stays. Otherwise a new
  // array replaces the old value instead of being edited in place.
  if (dictionary && !rect.IsEmpty()) dictionary->Set(key, NewRectArray(rect));
}

void SetDictOrientation(const ObjectPtr& dictionary, Orientation orientation) {
  SetDictString(dictionary, u"Orientation",
                orientation == Orientation::kPortrait ? u"Portrait" : u"Landscape");
}

ObjectPtr GetDictValue(const ObjectPtr& dictionary, WideView key) {
  return dictionary ? dictionary->Get(key) : nullptr;
}

std::optional<bool> GetDictBool(const ObjectPtr& dictionary, WideView key) {
  return GetLeaf(GetDictValue(dictionary, key), &Object::GetBoolean);
}

std::optional<std::int32_t> GetDictInt(const ObjectPtr& dictionary, WideView key) {
  return GetLeaf(GetDictValue(dictionary, key), &Object::GetInteger);
}

// Integers are accepted here but not the reverse: a stored integer 3 reads as 3.0, while
// GetDictInt answers nothing for a stored real 3.0.
std::optional<double> GetDictReal(const ObjectPtr& dictionary, WideView key) {
  return GetLeaf(GetDictValue(dictionary, key), &Object::GetReal);
}

std::optional<WideString> GetDictString(const ObjectPtr& dictionary, WideView key) {
  return GetLeaf(GetDictValue(dictionary, key), &Object::GetString);
}

std::optional<LXFile> GetDictFile(const ObjectPtr& dictionary, WideView key) {
  return GetLeaf(GetDictValue(dictionary, key), &Object::GetFile);
}

std::optional<LXTime> GetDictDate(const ObjectPtr& dictionary, WideView key) {
  return GetLeaf(GetDictValue(dictionary, key), &Object::GetDate);
}

std::optional<TWPoint> GetDictPoint(const ObjectPtr& dictionary, WideView key) {
  const ObjectPtr array = GetDictValue(dictionary, key);
  const auto x = GetArrayReal(array, 0);
  const auto y = GetArrayReal(array, 1);
  // Both slots must hold numbers; slots after the second are ignored.
  if (!x || !y) return std::nullopt;
  return TWPoint{*x, *y};
}

std::optional<TWRect> GetDictRect(const ObjectPtr& dictionary, WideView key) {
  const ObjectPtr array = GetDictValue(dictionary, key);
  const auto left = GetArrayReal(array, 0);
  const auto top = GetArrayReal(array, 1);
  const auto right = GetArrayReal(array, 2);
  const auto bottom = GetArrayReal(array, 3);
  // One side that is absent or not a number discards the whole rectangle, so callers never get a
  // partly filled one.
  if (!left || !top || !right || !bottom) return std::nullopt;
  return TWRect{*left, *top, *right, *bottom};
}

std::optional<double> GetArrayReal(const ObjectPtr& array, std::size_t index) {
  // An index past the end, an empty slot and a value that is no array all give an empty pointer
  // here, which GetLeaf turns into no answer.
  return GetLeaf(array ? array->GetAt(index) : nullptr, &Object::GetReal);
}

std::vector<ObjectPtr> GetArrayElements(const ObjectPtr& array) {
  // Only arrays answer GetCount, so for anything else the size is 0 and the loop never touches
  // `array`.
  std::vector<ObjectPtr> elements(GetLeaf(array, &Object::GetCount).value_or(0));
  for (std::size_t index = 0; index < elements.size(); ++index) {
    // Empty slots are copied as empty pointers, which callers must expect. The list is a snapshot,
    // but its elements are shared with the array.
    elements[index] = array->GetAt(index);
  }
  return elements;
}

bool ReadDictValue(const ObjectPtr& dictionary, WideView key, bool& field) {
  return Overwrite(field, GetDictBool(dictionary, key));
}

bool ReadDictValue(const ObjectPtr& dictionary, WideView key, std::int32_t& field) {
  return Overwrite(field, GetDictInt(dictionary, key));
}

bool ReadDictValue(const ObjectPtr& dictionary, WideView key, double& field) {
  return Overwrite(field, GetDictReal(dictionary, key));
}

bool ReadDictValue(const ObjectPtr& dictionary, WideView key, WideString& field) {
  return Overwrite(field, GetDictString(dictionary, key));
}

bool ReadDictValue(const ObjectPtr& dictionary, WideView key, LXFile& field) {
  return Overwrite(field, GetDictFile(dictionary, key));
}

}  // namespace brod
