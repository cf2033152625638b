#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "host/scope.h"

// The host's object model. An object is an instance of a class, and a class is a list of
// interfaces, each answered by an implementation. All of an object's implementations share one
// reference count, and each leads to the others through `QueryInterface`.

enum class ClassID : std::uint32_t {};
enum class InterfaceID : std::uint32_t {};
enum class ImplementationID : std::uint32_t {};
enum class ServiceID : std::uint32_t {};
enum class PluginID : std::uint32_t {};

/// The base of every interface. An interface derives from it along a single line, and names itself
/// with a `static constexpr InterfaceID kIID`.
class ITWUnknown : Pinned {
 public:
  static constexpr InterfaceID kIID{0};

  virtual ~ITWUnknown() = default;

  /// That interface of the same object, or null. Use `Query`, which holds a reference.
  virtual ITWUnknown* QueryInterface(InterfaceID interface) const = 0;
  /// For `InterfacePtr` alone.
  virtual void AddRef() const = 0;
  virtual void Release() const = 0;
};

/// The base of an implementation of `Interface`: it leaves identity and lifetime to its object.
/// One that the host creates names itself with a `static constexpr ImplementationID kID`.
template <class Interface>
class CTWUnknown : public Interface {
 public:
  explicit CTWUnknown(ITWUnknown& object) : object_(object) {}

  ITWUnknown* QueryInterface(InterfaceID interface) const final {
    return object_.QueryInterface(interface);
  }
  void AddRef() const final { object_.AddRef(); }
  void Release() const final { object_.Release(); }

 private:
  ITWUnknown& object_;
};

/// One reference to an object, through one of its interfaces.
template <class T>
class InterfacePtr {
 public:
  InterfacePtr() = default;
  InterfacePtr(std::nullptr_t) {}
  /// Takes a reference of its own.
  explicit InterfacePtr(T* pointer) : pointer_(pointer) {
    if (pointer_) pointer_->AddRef();
  }
  InterfacePtr(const InterfacePtr& other) : InterfacePtr(other.pointer_) {}
  InterfacePtr(InterfacePtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  template <class Derived>
  requires std::convertible_to<Derived*, T*> InterfacePtr(const InterfacePtr<Derived>& other)
      : InterfacePtr(other.get()) {}
  ~InterfacePtr() {
    if (pointer_) pointer_->Release();
  }

  InterfacePtr& operator=(InterfacePtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  T& operator*() const { return *pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  T* pointer_ = nullptr;
};

/// Interface `T` of the object behind `object`; null when it has none or there is no object.
template <class T>
InterfacePtr<T> Query(const ITWUnknown* object) {
  return InterfacePtr<T>(object ? static_cast<T*>(object->QueryInterface(T::kIID)) : nullptr);
}

template <class T, class From>
InterfacePtr<T> Query(const InterfacePtr<From>& object) {
  return Query<T>(object.get());
}
