#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/object_model.h"

namespace headless {

/// An object of the object model: the owner of its implementations and of their reference count.
class HostObject final : public ITWUnknown {
 public:
  /// Answers `interface` by the implementation that `factory` makes, once it is first asked for.
  struct Recipe {
    InterfaceID interface;
    ImplementationFactory factory;
  };

  /// What the objects of one class share.
  struct Class {
    ClassID id{};
    PluginID plugIn{};
    std::vector<Recipe> recipes;
  };

  /// An object of `objectClass`, or one with nothing but what is attached to it.
  static InterfacePtr<HostObject> Create(std::shared_ptr<const Class> objectClass = nullptr);
  /// The object behind any of its interfaces.
  static const HostObject& Of(const ITWUnknown& interface);

  /// Adds an implementation of the host's own, made from this object and `arguments`.
  template <class Implementation, class... Arguments>
  Implementation& Attach(Arguments&&... arguments) {
    auto made = std::make_unique<Implementation>(*this, std::forward<Arguments>(arguments)...);
    Implementation& implementation = *made;
    parts_.push_back({ImplementationID{}, std::move(made)});
    answers_.emplace_back(Implementation::kIID, &implementation);
    return implementation;
  }

  /// Destroys the implementations, the latest first, so that each can still use the earlier ones.
  void DestroyImplementations();

  const Class& GetClass() const { return *class_; }

  ITWUnknown* QueryInterface(InterfaceID interface) const override;
  void AddRef() const override { ++references_; }
  void Release() const override;

 private:
  struct Part {
    ImplementationID id;
    std::unique_ptr<ITWUnknown> implementation;
  };

  explicit HostObject(std::shared_ptr<const Class> objectClass) : class_(std::move(objectClass)) {}
  ~HostObject() override = default;

  ITWUnknown* Instantiate(const ImplementationFactory& factory);

  std::shared_ptr<const Class> class_;
  std::vector<Part> parts_;
  std::vector<std::pair<InterfaceID, ITWUnknown*>> answers_;
  mutable int references_ = 0;
  bool dying_ = false;
};

}  // namespace headless
