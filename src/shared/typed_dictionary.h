#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/geometry.h"
#include "host/lx_file.h"
#include "host/scope.h"
#include "shared/orientation.h"

namespace brod {

// The value interface is shared with the other plug-ins of the suite, under this name.
inline namespace lx_brod {

class Object;
/// Empty means "no value". Values are shared: a change through one pointer shows through all.
using ObjectPtr = std::shared_ptr<Object>;

enum class ObjectType : std::uint32_t {
  kBoolean = 0,
  kInteger = 1,
  kLongInteger = 2,
  kReal = 3,
  kString = 4,
  kFile = 5,
  kDate = 6,
  kDictionary = 7,
  kArray = 8,
};

/// A node in a tree of typed values. An operation of another type's changes nothing and answers
/// nothing or false, which is how callers test types.
class Object : Pinned {
 public:
  virtual ~Object() = default;

  virtual ObjectType GetType() const = 0;

  // Every value makes others, so a plug-in that holds one can build a tree without linking to us.
  virtual ObjectPtr NewBoolean(bool value) const = 0;
  virtual ObjectPtr NewInteger(std::int32_t value) const = 0;
  virtual ObjectPtr NewLongInteger(std::int64_t value) const = 0;
  virtual ObjectPtr NewReal(double value) const = 0;
  virtual ObjectPtr NewString(WideView value) const = 0;
  virtual ObjectPtr NewFile(const LXFile& value) const = 0;
  virtual ObjectPtr NewDate(LXTime value) const = 0;
  virtual ObjectPtr NewDictionary() const = 0;
  /// An array of `count` empty slots.
  virtual ObjectPtr NewArray(std::size_t count) const = 0;

  virtual std::optional<bool> GetBoolean() const = 0;
  virtual bool SetBoolean(bool value) = 0;
  virtual std::optional<std::int32_t> GetInteger() const = 0;
  virtual bool SetInteger(std::int32_t value) = 0;
  virtual std::optional<std::int64_t> GetLongInteger() const = 0;
  virtual bool SetLongInteger(std::int64_t value) = 0;
  /// Both kinds of integer answer this too.
  virtual std::optional<double> GetReal() const = 0;
  virtual bool SetReal(double value) = 0;
  virtual std::optional<WideString> GetString() const = 0;
  virtual bool SetString(WideView value) = 0;
  virtual std::optional<LXFile> GetFile() const = 0;
  virtual bool SetFile(const LXFile& value) = 0;
  virtual std::optional<LXTime> GetDate() const = 0;
  virtual bool SetDate(LXTime value) = 0;

  /// A dictionary's keys in ascending order. Keys are compared exactly.
  virtual std::vector<WideString> GetKeys() const = 0;
  virtual ObjectPtr Get(WideView key) const = 0;
  /// Refuses an empty pointer, as `SetAt` and `Append` do.
  virtual bool Set(WideView key, ObjectPtr value) = 0;
  virtual bool Remove(WideView key) = 0;
  virtual bool Clear() = 0;

  /// An array's slots, empty ones included.
  virtual std::optional<std::size_t> GetCount() const = 0;
  virtual bool SetCount(std::size_t count) = 0;
  /// Empty for an empty slot, and beyond the end.
  virtual ObjectPtr GetAt(std::size_t index) const = 0;
  virtual bool SetAt(std::size_t index, ObjectPtr value) = 0;
  virtual bool Append(ObjectPtr value) = 0;
};

}  // namespace lx_brod

ObjectPtr NewDictionaryObject();
ObjectPtr NewArrayObject(std::size_t count = 0);

/// The arrays [x, y] and [left, top, right, bottom].
ObjectPtr NewPointArray(const TWPoint& point);
ObjectPtr NewRectArray(const TWRect& rect);

// A setter changes a value of the same type where it stands, and replaces any other. It answers
// false when `dictionary` is none.

bool SetDictBool(const ObjectPtr& dictionary, WideView key, bool value);
bool SetDictInt(const ObjectPtr& dictionary, WideView key, std::int32_t value);
bool SetDictReal(const ObjectPtr& dictionary, WideView key, double value);
bool SetDictString(const ObjectPtr& dictionary, WideView key, WideView value);
bool SetDictFile(const ObjectPtr& dictionary, WideView key, const LXFile& value);
bool SetDictDate(const ObjectPtr& dictionary, WideView key, LXTime value);
/// Does nothing for an empty rectangle.
void SetDictRect(const ObjectPtr& dictionary, WideView key, const TWRect& rect);
/// "Portrait" or "Landscape" under the key "Orientation".
void SetDictOrientation(const ObjectPtr& dictionary, Orientation orientation);

// A getter answers nothing for an empty pointer, an absent key and a value of another type alike.

ObjectPtr GetDictValue(const ObjectPtr& dictionary, WideView key);
std::optional<bool> GetDictBool(const ObjectPtr& dictionary, WideView key);
std::optional<std::int32_t> GetDictInt(const ObjectPtr& dictionary, WideView key);
std::optional<double> GetDictReal(const ObjectPtr& dictionary, WideView key);
std::optional<WideString> GetDictString(const ObjectPtr& dictionary, WideView key);
std::optional<LXFile> GetDictFile(const ObjectPtr& dictionary, WideView key);
std::optional<LXTime> GetDictDate(const ObjectPtr& dictionary, WideView key);
std::optional<TWPoint> GetDictPoint(const ObjectPtr& dictionary, WideView key);
std::optional<TWRect> GetDictRect(const ObjectPtr& dictionary, WideView key);
std::optional<double> GetArrayReal(const ObjectPtr& array, std::size_t index);

/// The slots of an array, for a loop; none when `array` is anything else.
std::vector<ObjectPtr> GetArrayElements(const ObjectPtr& array);

/// For optional keys: overwrites `field` when the key holds a value of its type, and says so.
bool ReadDictValue(const ObjectPtr& dictionary, WideView key, bool& field);
bool ReadDictValue(const ObjectPtr& dictionary, WideView key, std::int32_t& field);
bool ReadDictValue(const ObjectPtr& dictionary, WideView key, double& field);
bool ReadDictValue(const ObjectPtr& dictionary, WideView key, WideString& field);
bool ReadDictValue(const ObjectPtr& dictionary, WideView key, LXFile& field);

}  // namespace brod
