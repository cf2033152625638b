#pragma once

// What containers and buttons do. Use `std::visit` or `std::get_if` to tell the forms apart.

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "host/wide_string.h"

namespace brod {

struct SimpleOverlayAction;
struct CompoundOverlayAction;
using OverlayAction = std::variant<SimpleOverlayAction, CompoundOverlayAction>;

struct SimpleOverlayAction {
  std::uint32_t loopCount = 1;
  WideString target;
  WideString selector;
  /// The builder lets in only keys that can be attributes beside the selector and the target.
  std::map<WideString, WideString> parameters;
};

/// A description may give any number; viewers run every group but a sequence in parallel.
enum class ActionGroupType : std::int32_t { kUnset = -1, kSequence = 0, kParallel = 1 };

struct CompoundOverlayAction {
  std::uint32_t loopCount = 1;
  ActionGroupType groupType = ActionGroupType::kUnset;
  std::vector<OverlayAction> actions;
};

/// The "Type" of a binding in a dictionary.
enum class BindingKind : std::int32_t { kOnEvent = 0, kMatching = 1 };

struct OverlayOnEventBinding {
  WideString target;
  /// "click", "doubleclick" or "enterview"; empty when there is no action.
  WideString eventName;
  std::optional<OverlayAction> action;
};

/// While `attr` of `target` has `value`, the attribute `set` is `to`; otherwise it is `elseValue`.
struct OverlayMatchingBinding {
  WideString target;
  WideString attr;
  WideString value;
  WideString set;
  WideString to;
  WideString elseValue;
};

using OverlayBinding = std::variant<OverlayOnEventBinding, OverlayMatchingBinding>;

}  // namespace brod
