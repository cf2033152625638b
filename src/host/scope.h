#pragma once

#include <utility>

/// Base of classes whose objects stay where they were made: scopes, streams and services.
class Pinned {
 public:
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;

 protected:
  Pinned() = default;
  ~Pinned() = default;
};

/// Runs an action when the scope ends. For clean-up that is needed in one place only; what is
/// undone in several places deserves a scope class with a name.
template <class Action>
class [[nodiscard]] ScopeExit : Pinned {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }

 private:
  Action action_;
};
