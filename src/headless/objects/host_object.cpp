/*
 * Queries are answered lazily from a list: when no answer is known yet, the shared class is
 * searched for a recipe, the implementation is made, and the answer is kept for the next query.
 * The object owns its implementations in the order in which they were completed, and dropping the
 * last reference destroys them in reverse before the object itself goes.
 */
#include "headless/objects/host_object.h"

namespace headless {

InterfacePtr<HostObject> HostObject::Create(std::shared_ptr<const Class> objectClass) {
  if (!objectClass) objectClass = std::make_shared<Class>();
  return InterfacePtr<HostObject>(new HostObject(std::move(objectClass)));
}

const HostObject& HostObject::Of(const ITWUnknown& interface) {
  return *static_cast<const HostObject*>(interface.QueryInterface(ITWUnknown::kIID));
}

void HostObject::DestroyImplementations() {
  dying_ = true;
  while (!parts_.empty()) {
    const Part last = std::move(parts_.back());
    parts_.pop_back();
    // The answers go first; the part itself dies when `last` leaves scope, and its destructor can
    // still find older siblings.
    std::erase_if(answers_,
                  [&](const auto& answer) { return answer.second == last.implementation.get(); });
  }
}

ITWUnknown* HostObject::QueryInterface(InterfaceID interface) const {
  // Making an implementation on demand changes nothing that a caller can see.
  auto& self = const_cast<HostObject&>(*this);
  if (interface == ITWUnknown::kIID) return &self;
  for (const auto& [answered, implementation] : answers_) {
    if (answered == interface) return implementation;
  }
  if (dying_) return nullptr;
  for (const Recipe& recipe : class_->recipes) {
    if (recipe.interface != interface) continue;
    ITWUnknown* implementation = self.Instantiate(recipe.factory);
    self.answers_.emplace_back(interface, implementation);
    return implementation;
  }
  return nullptr;
}

void HostObject::Release() const {
  if (references_ > 1) {
    --references_;
    return;
  }
  // The last reference stays counted, for implementations that query their siblings as they go.
  const_cast<HostObject*>(this)->DestroyImplementations();
  delete this;
}

ITWUnknown* HostObject::Instantiate(const ImplementationFactory& factory) {
  for (const Part& part : parts_) {
    // Two interfaces bound to one implementation ID share a single instance, which then has two
    // answers.
    if (part.id == factory.id) return part.implementation.get();
  }
  // A constructor may query siblings; those enter `parts_` before it, and so outlive it.
  std::unique_ptr<ITWUnknown> made = factory.create(*this);
  parts_.push_back({factory.id, std::move(made)});
  return parts_.back().implementation.get();
}

}  // namespace headless
