/*
 * Adjusts button actions at two stages. Actions whose target has no record are dropped from the
 * records, which must happen before the builders read them; target names in the finished
 * descriptions are replaced by final IDs, which must wait until registration has settled those.
 */
#include "native/provider/button_targets.h"

#include <algorithm>

#include "host/hierarchy.h"
#include "native/bindings.h"
#include "native/overlay_names.h"

namespace brod {
namespace {

/// Appends the records and all that are nested in them.
void Flatten(const RecordList& records, RecordList& all) {
  for (const RecordPtr& record : records) {
    all.push_back(record);
    Flatten(record->children, all);
  }
}

void ResolveBindingTarget(const ObjectPtr& binding, const OverlayIDRegistry& registry) {
  const auto target = GetDictString(binding, u"Target");
  if (!target || target->empty()) return;
  SetDictString(binding, u"Target", ResolveRegisteredOverlayId(*target, registry));
}

void ResolveActionTargets(const ObjectPtr& entry, const OverlayIDRegistry& registry) {
  // An entry with an action of its own is a leaf; any other is searched as a group, whose members
  // may be groups again.
  if (const ObjectPtr action = GetDictValue(entry, u"Action")) {
    ResolveBindingTarget(action, registry);
    return;
  }
  const ObjectPtr actions = GetDictValue(GetDictValue(entry, u"ActionGroup"), u"Actions");
  for (const ObjectPtr& each : GetArrayElements(actions)) ResolveActionTargets(each, registry);
}

}  // namespace

void DropActionsWithoutTarget(UIDRef page, const RecordList& records) {
  RecordList all;
  Flatten(records, all);
  const auto lacksTarget = [&](const ButtonActionParam& action) {
    // Actions on the button's own link, with a null target, and on items of other pages are kept,
    // since this page's records say nothing about those.
    return action.target && host::Hierarchy().GetOwnerPage(action.target) == page &&
           std::ranges::find(all, action.target, &NTXOverlayParams::item) == all.end();
  };
  for (const RecordPtr& record : all) {
    if (record->buttonParams) std::erase_if(record->buttonParams->actions, lacksTarget);
  }
}

void ResolveButtonTargets(const std::vector<ObjectPtr>& descriptions,
                          const OverlayIDRegistry& registry) {
  for (const ObjectPtr& description : descriptions) {
    // Children come before the type test, which would otherwise skip buttons inside containers.
    ResolveButtonTargets(GetArrayElements(GetDictValue(description, u"Children")), registry);
    if (GetDictString(description, u"Type") != u"Button") continue;

    for (const ObjectPtr& entry : GetArrayElements(GetDictValue(description, u"Bindings"))) {
      const auto type = GetDictInt(entry, u"Type");
      const ObjectPtr binding = GetDictValue(entry, u"Binding");
      // A matching binding names its target directly, while an event binding holds actions that
      // each have one.
      if (type == kMatchingBindingType) ResolveBindingTarget(binding, registry);
      if (type == kOnEventBindingType) ResolveActionTargets(binding, registry);
    }
  }
}

}  // namespace brod
