// The nine classes behind `Object`.

#include <map>

#include "shared/typed_dictionary.h"

namespace brod {
namespace {

/// Has the factories, and refuses every other operation.
class BaseObjectImpl : public Object {
 public:
  // The factories are final and make the same node whichever value they are called on. The leaf
  // ones are defined after the concrete classes, because make_shared needs the complete types.
  ObjectPtr NewBoolean(bool value) const final;
  ObjectPtr NewInteger(std::int32_t value) const final;
  ObjectPtr NewLongInteger(std::int64_t value) const final;
  ObjectPtr NewReal(double value) const final;
  ObjectPtr NewString(WideView value) const final;
  ObjectPtr NewFile(const LXFile& value) const final;
  ObjectPtr NewDate(LXTime value) const final;
  ObjectPtr NewDictionary() const final { return NewDictionaryObject(); }
  ObjectPtr NewArray(std::size_t count) const final { return NewArrayObject(count); }

  // These refusals are the type test that callers rely on. A concrete class overrides just the
  // operations of its own type, so a new operation added here is refused by every type until one
  // overrides it.
  std::optional<bool> GetBoolean() const override { return {}; }
  bool SetBoolean(bool) override { return false; }
  std::optional<std::int32_t> GetInteger() const override { return {}; }
  bool SetInteger(std::int32_t) override { return false; }
  std::optional<std::int64_t> GetLongInteger() const override { return {}; }
  bool SetLongInteger(std::int64_t) override { return false; }
  std::optional<double> GetReal() const override { return {}; }
  bool SetReal(double) override { return false; }
  std::optional<WideString> GetString() const override { return {}; }
  bool SetString(WideView) override { return false; }
  std::optional<LXFile> GetFile() const override { return {}; }
  bool SetFile(const LXFile&) override { return false; }
  std::optional<LXTime> GetDate() const override { return {}; }
  bool SetDate(LXTime) override { return false; }

  std::vector<WideString> GetKeys() const override { return {}; }
  ObjectPtr Get(WideView) const override { return {}; }
  bool Set(WideView, ObjectPtr) override { return false; }
  bool Remove(WideView) override { return false; }
  bool Clear() override { return false; }

  std::optional<std::size_t> GetCount() const override { return {}; }
  bool SetCount(std::size_t) override { return false; }
  ObjectPtr GetAt(std::size_t) const override { return {}; }
  bool SetAt(std::size_t, ObjectPtr) override { return false; }
  bool Append(ObjectPtr) override { return false; }
};

// Holds one value and the type that goes with it. The type is a template argument, so a node can
// change its value but never its type; to change the type, the node itself must be replaced in its
// container.
template <ObjectType kType, class Value>
class LeafObject : public BaseObjectImpl {
 public:
  explicit LeafObject(Value value) : value_(std::move(value)) {}

  ObjectType GetType() const final { return kType; }

 protected:
  // Answers true so that a setter can pass the result straight on as its own "accepted".
  bool Store(Value value) {
    value_ = std::move(value);
    return true;
  }

  Value value_;
};

struct BooleanObject final : LeafObject<ObjectType::kBoolean, bool> {
  using LeafObject::LeafObject;
  std::optional<bool> GetBoolean() const override { return value_; }
  bool SetBoolean(bool value) override { return Store(value); }
};

// Reads as a real but refuses SetReal, so writing a real over an integer through SetDictReal
// replaces the node. It does not answer GetLongInteger either.
struct IntegerObject final : LeafObject<ObjectType::kInteger, std::int32_t> {
  using LeafObject::LeafObject;
  std::optional<std::int32_t> GetInteger() const override { return value_; }
  bool SetInteger(std::int32_t value) override { return Store(value); }
  std::optional<double> GetReal() const override { return value_; }
};

struct LongIntegerObject final : LeafObject<ObjectType::kLongInteger, std::int64_t> {
  using LeafObject::LeafObject;
  std::optional<std::int64_t> GetLongInteger() const override { return value_; }
  bool SetLongInteger(std::int64_t value) override { return Store(value); }
  // Above 2^53 a double cannot hold every whole number, so the result may be rounded:
  // 9007199254740993 reads as 9007199254740992. GetLongInteger stays exact.
  std::optional<double> GetReal() const override { return static_cast<double>(value_); }
};

struct RealObject final : LeafObject<ObjectType::kReal, double> {
  using LeafObject::LeafObject;
  std::optional<double> GetReal() const override { return value_; }
  bool SetReal(double value) override { return Store(value); }
};

struct StringObject final : LeafObject<ObjectType::kString, WideString> {
  using LeafObject::LeafObject;
  std::optional<WideString> GetString() const override { return value_; }
  // The view's characters are copied, so the caller's text need not outlive the call.
  bool SetString(WideView value) override { return Store(WideString(value)); }
};

struct FileObject final : LeafObject<ObjectType::kFile, LXFile> {
  using LeafObject::LeafObject;
  std::optional<LXFile> GetFile() const override { return value_; }
  bool SetFile(const LXFile& value) override { return Store(value); }
};

struct DateObject final : LeafObject<ObjectType::kDate, LXTime> {
  using LeafObject::LeafObject;
  std::optional<LXTime> GetDate() const override { return value_; }
  bool SetDate(LXTime value) override { return Store(value); }
};

// Maps keys to shared nodes. Stored pointers are never empty, because Set is the one way in and
// refuses them.
class DictionaryObject final : public BaseObjectImpl {
 public:
  ObjectType GetType() const override { return ObjectType::kDictionary; }

  std::vector<WideString> GetKeys() const override {
    std::vector<WideString> keys;
    keys.reserve(entries_.size());
    // The map's own order makes the keys ascending. They are copies, so a caller may change the
    // dictionary while going through them.
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  ObjectPtr Get(WideView key) const override {
    const auto found = entries_.find(key);
    // An empty answer can only mean an absent key.
    return found == entries_.end() ? nullptr : found->second;
  }

  bool Set(WideView key, ObjectPtr value) override {
    if (!value) return false;
    // Swaps the pointer and leaves the former node untouched for others who hold it.
    entries_.insert_or_assign(WideString(key), std::move(value));
    return true;
  }

  bool Remove(WideView key) override {
    entries_.erase(WideString(key));
    // True says that this is a dictionary, not that the key was there: removing an absent key
    // succeeds as well.
    return true;
  }

  bool Clear() override {
    entries_.clear();
    return true;
  }

 private:
  // The transparent std::less<> lets Get search with a view, without building a string for each
  // lookup.
  std::map<WideString, ObjectPtr, std::less<>> entries_;
};

// A list of slots that may be empty. Empty ones come from the constructor or from growth by
// SetCount; SetAt and Append cannot make them. Clear is not overridden, so an array refuses it and
// is emptied with SetCount(0).
class ArrayObject final : public BaseObjectImpl {
 public:
  // Append goes behind these slots and does not fill them: after a count of 2, the first appended
  // value lands at index 2.
  explicit ArrayObject(std::size_t count) : slots_(count) {}

  ObjectType GetType() const override { return ObjectType::kArray; }
  std::optional<std::size_t> GetCount() const override { return slots_.size(); }

  bool SetCount(std::size_t count) override {
    // Growing adds empty slots at the end; shrinking lets go of the last ones, whose values live
    // on only if held elsewhere.
    slots_.resize(count);
    return true;
  }

  ObjectPtr GetAt(std::size_t index) const override {
    return index < slots_.size() ? slots_[index] : nullptr;
  }

  bool SetAt(std::size_t index, ObjectPtr value) override {
    // Never grows the array: with 3 slots, index 3 is refused. A filled slot cannot be emptied
    // this way either.
    if (!value || index >= slots_.size()) return false;
    slots_[index] = std::move(value);
    return true;
  }

  bool Append(ObjectPtr value) override {
    if (!value) return false;
    slots_.push_back(std::move(value));
    return true;
  }

 private:
  std::vector<ObjectPtr> slots_;
};

ObjectPtr BaseObjectImpl::NewBoolean(bool value) const {
  return std::make_shared<BooleanObject>(value);
}

ObjectPtr BaseObjectImpl::NewInteger(std::int32_t value) const {
  return std::make_shared<IntegerObject>(value);
}

ObjectPtr BaseObjectImpl::NewLongInteger(std::int64_t value) const {
  return std::make_shared<LongIntegerObject>(value);
}

ObjectPtr BaseObjectImpl::NewReal(double value) const {
  return std::make_shared<RealObject>(value);
}

ObjectPtr BaseObjectImpl::NewString(WideView value) const {
  return std::make_shared<StringObject>(WideString(value));
}

ObjectPtr BaseObjectImpl::NewFile(const LXFile& value) const {
  return std::make_shared<FileObject>(value);
}

ObjectPtr BaseObjectImpl::NewDate(LXTime value) const {
  return std::make_shared<DateObject>(value);
}

}  // namespace

// The concrete classes are local to this file, so other code starts a tree with one of these two
// functions and gets its leaves from the factories of the node it receives.
ObjectPtr NewDictionaryObject() { return std::make_shared<DictionaryObject>(); }

ObjectPtr NewArrayObject(std::size_t count) { return std::make_shared<ArrayObject>(count); }

}  // namespace brod
