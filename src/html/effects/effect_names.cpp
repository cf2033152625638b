#include "html/effects/effect_names.h"

#include <utility>

#include "host/html_effects.h"
#include "host/html_exporter.h"

namespace brod {
namespace {

std::optional<std::uint32_t> ParseNumber(WideView text) {
  const auto number = ParseLongInteger(text);
  if (!number || !std::in_range<std::uint32_t>(*number)) return std::nullopt;
  return static_cast<std::uint32_t>(*number);
}

/// The name may go on after the suffix.
std::optional<ItemEffect> ParseEffectNameWithSuffix(IDataBase& database, WideView name,
                                                    std::initializer_list<WideView> suffixes) {
  if (!name.starts_with(u'F') && !name.starts_with(u'G')) return std::nullopt;
  name.remove_prefix(1);
  for (const WideView suffix : suffixes) {
    const std::size_t position = name.find(suffix);
    if (position == WideView::npos) continue;
    if (const auto uid = ParseNumber(name.substr(0, position))) {
      return ItemEffect{{&database, UID{*uid}}, WideString(name.substr(position))};
    }
  }
  return std::nullopt;
}

}  // namespace

WideString MakeEffectName(UIDRef item, WideView suffix) {
  return host::HtmlUtils().GetEffectStem(item).append(suffix);
}

WideString MakeShowEffectName(UIDRef item) { return MakeEffectName(item, Loom::kShowSuffix); }

WideString MakeHideEffectName(UIDRef item) { return MakeEffectName(item, Loom::kHideSuffix); }

WideString MakeClassEffectName(UIDRef item) { return MakeEffectName(item, Loom::kClassSuffix); }

WideString MakeEffectGroupName(UIDRef item) {
  return MakeEffectName(item, Loom::kEffectGroupSuffix);
}

WideString MakeStateEffectName(UIDRef object, std::size_t state) {
  return MakeEffectName(object, Loom::kStateSuffix) + IntegerText(static_cast<std::int64_t>(state));
}

std::optional<ItemEffect> ParseAnimEffectName(IDataBase& database, WideView name) {
  // This also finds "_anim_rev" and "_anim_pause".
  return ParseEffectNameWithSuffix(database, name, {u"_anim"});
}

std::optional<ItemEffect> ParseShowHideEffectName(IDataBase& database, WideView name) {
  return ParseEffectNameWithSuffix(database, name, {Loom::kShowSuffix, Loom::kHideSuffix});
}

std::optional<ItemEffect> ParseMediaEffectName(IDataBase& database, WideView name) {
  return ParseEffectNameWithSuffix(database, name,
                                   {Loom::kRunningSuffix, Loom::kPausedSuffix, kAutoplaySuffix,
                                    kPlaySuffix, kPauseSuffix, kStopSuffix});
}

std::optional<UIDRef> ParseStateEffectName(IDataBase& database, WideView name) {
  const auto effect = ParseEffectNameWithSuffix(database, name, {Loom::kStateSuffix});
  if (!effect || !ParseNumber(effect->suffix.substr(Loom::kStateSuffix.size())))
    return std::nullopt;
  return effect->item;
}

}  // namespace brod
