#pragma once

// The names of a page item's effects: its stem, such as "F12", and a suffix.

#include <cstdint>
#include <optional>

#include "host/uid.h"
#include "host/wide_string.h"

namespace brod {

// The media effects that take the place of the library's.
inline constexpr WideView kAutoplaySuffix = u"_autoplay";
inline constexpr WideView kPlaySuffix = u"_play";
inline constexpr WideView kPauseSuffix = u"_pause";
inline constexpr WideView kStopSuffix = u"_stop";

WideString MakeEffectName(UIDRef item, WideView suffix);
WideString MakeShowEffectName(UIDRef item);
WideString MakeHideEffectName(UIDRef item);
/// The class of the item's box.
WideString MakeClassEffectName(UIDRef item);
WideString MakeEffectGroupName(UIDRef item);
/// `state` counts from 1.
WideString MakeStateEffectName(UIDRef object, std::size_t state);

struct ItemEffect {
  UIDRef item;
  /// All that follows the stem.
  WideString suffix;
};

// Each answers nothing for a name of another sort. Whether the item exists is not asked.

std::optional<ItemEffect> ParseAnimEffectName(IDataBase& database, WideView name);
std::optional<ItemEffect> ParseShowHideEffectName(IDataBase& database, WideView name);
std::optional<ItemEffect> ParseMediaEffectName(IDataBase& database, WideView name);
/// The multi-state object of a name such as "F7_S2".
std::optional<UIDRef> ParseStateEffectName(IDataBase& database, WideView name);

}  // namespace brod
