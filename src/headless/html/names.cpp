/*
 * Derives every name from an item's kind and uid or from an index, so markup, rules and effects
 * agree without a shared table.
 */
#include "headless/html/names.h"

#include "host/html_effects.h"

namespace headless {

WideString EffectStem(const Node& item) {
  // A group with uid 300 gives "G300", any other item "F300". The unsigned cast keeps a minus sign
  // out.
  return (item.kind == ItemKind::kGroup ? u'G' : u'F') +
         IntegerText(static_cast<std::uint32_t>(item.uid));
}

WideString EffectName(const Node& item, WideView suffix) { return EffectStem(item).append(suffix); }

WideString StateEffectName(const Node& object, std::size_t state) {
  return EffectName(object, Loom::kStateSuffix) + IntegerText(static_cast<std::int64_t>(state) + 1);
}

WideString BoxClass(const Node& item) { return EffectName(item, Loom::kClassSuffix); }

WideString BoxSelector(const Node& item) { return u'.' + BoxClass(item); }

WideString PageId(int page) { return u"page-" + IntegerText(std::int64_t{page} + 1); }

}  // namespace headless
