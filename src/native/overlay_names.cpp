/*
 * Composes overlay names from a base text, UIDs, a position and the orientation, and finds the ID
 * that a name ends up standing for. A name can be worked out again from the same item, page and
 * orientation, which is how an action can aim at an overlay; a change to the composition must
 * therefore reach every user of it. Of the two lookups, one goes through records to their unique
 * names, the other through registered descriptions to their final IDs.
 */
#include "native/overlay_names.h"

#include <algorithm>
#include <cmath>

#include "host/hierarchy.h"
#include "host/item_descriptions.h"
#include "native/overlay_geometry.h"
#include "shared/file_names.h"

namespace brod {
namespace {

void AppendUID(WideString& text, UID uid) {
  if (uid != kInvalidUID) AppendUnderscoreNumber(text, static_cast<std::int32_t>(uid));
}

void AppendRounded(WideString& text, double coordinate) {
  // Halves round up, for negative coordinates too: 10.5 becomes 11 and -2.5 becomes -2.
  text += u'_' + RealText(std::floor(coordinate + 0.5));
}

bool IsAnchoredInText(UIDRef item) {
  return host::Hierarchy().GetKind(host::Hierarchy().GetParent(item)) == ItemKind::kText;
}

}  // namespace

WideView OrientationSuffix(Orientation orientation) {
  return orientation == Orientation::kPortrait ? u"_P" : u"_L";
}

void AppendUnderscoreNumber(WideString& text, std::int32_t number) {
  text += u'_' + IntegerText(number);
}

WideString ComposeOverlayName(WideView base, UID object, UID page, Orientation orientation,
                              const TWRect& position) {
  // Only the base is stripped, as the parts added after it hold no reserved characters. "Photo"
  // with object 12 on page 7 in portrait becomes "Photo_12_7_P".
  WideString name = StripInvalidChars(base);
  AppendUID(name, object);
  AppendUID(name, page);
  if (std::abs(position.Width()) > kTolerance || std::abs(position.Height()) > kTolerance) {
    AppendRounded(name, position.left);
    AppendRounded(name, position.top);
  }
  return name.append(OrientationSuffix(orientation));
}

WideString GetItemOverlayName(UIDRef item, UID page, Orientation orientation) {
  const IItemDescriptions& descriptions = host::ItemDescriptions();
  const WideString given = descriptions.GetName(item);
  if (given.empty()) {
    return ComposeOverlayName(descriptions.GetDescriptiveName(item), item.uid, page, orientation);
  }
  // The item's UID is left out, so two items on one page with the same given name share this name;
  // `uniqueName` is what tells their records apart.
  WideString name = StripInvalidChars(given);
  AppendUID(name, page);
  return name;
}

WideString GetStateOverlayName(UIDRef item, StateIndex state, UID page, Orientation orientation) {
  return GetItemOverlayName(item, page, orientation) + u'_' +
         StripInvalidChars(host::Interactivity().GetStateName(item, state));
}

WideString GetLinkOverlayName(const NTXOverlayParams& record) {
  const UIDRef item = record.item;
  const TWRect position =
      IsAnchoredInText(item) ? GetOverlayBounds(item, record.context.articleWidth) : TWRect();
  return ComposeOverlayName(host::ItemDescriptions().GetDescriptiveName(item), item.uid,
                            record.ownerPage, record.context.orientation, position);
}

WideString MakeStateImageName(UIDRef item, StateIndex state, UID page, Orientation orientation) {
  const IInteractivity& interactivity = host::Interactivity();
  if (!interactivity.HasState(item, state)) return {};
  const WideString base = host::ItemDescriptions().GetDescriptiveName(item) + u'_' +
                          interactivity.GetStateName(item, state);
  // The UID is that of the state's own item, not of the multi-state object.
  return ComposeOverlayName(base, interactivity.GetStateItem(item, state).uid, page, orientation);
}

WideString ResolveTargetOverlayId(UIDRef target, const WideString& name,
                                  const OverlayNameMap& nameMap) {
  const auto entry = nameMap.find(name);
  if (name.empty() || !target || entry == nameMap.end()) return name;

  const RecordList& records = entry->second;
  const auto renamed = std::ranges::find_if(records, [&](const RecordPtr& record) {
    // A lone record under the name is taken without comparing its item; among several, only the
    // target's own will do. Without a unique name the plain one stands.
    return (records.size() == 1 || record->item == target) && !record->uniqueName.empty();
  });
  return renamed == records.end() ? name : (*renamed)->uniqueName;
}

WideString ResolveRegisteredOverlayId(const WideString& id, const OverlayIDRegistry& registry) {
  const auto entry = registry.find(id);
  if (entry == registry.end()) return id;
  const WideString registeredID = GetDictString(entry->second, u"ID").value_or(id);
  if (registeredID == id) return id;
  // The registry's key may itself be a "UniqueID". A description filed under "Video_2" with the ID
  // "Video" differs from its key, and its "UniqueID" gives "Video_2" back. Without that key, the
  // changed "ID" is the answer.
  return GetDictString(entry->second, u"UniqueID").value_or(registeredID);
}

}  // namespace brod
