#pragma once

// The names under which page items, their states and their pictures stand in an article. None holds
// a reserved character.

#include <cstdint>

#include "native/overlay_records.h"

namespace brod {

/// The second of a name is "Name_2".
inline constexpr std::int32_t kFirstDuplicateNumber = 2;

/// "_P" or "_L".
WideView OrientationSuffix(Orientation orientation);
void AppendUnderscoreNumber(WideString& text, std::int32_t number);

/// `base`, then each of the two UIDs that is set, the rounded top-left corner of `position` unless
/// that has neither width nor height, and the orientation's suffix.
WideString ComposeOverlayName(WideView base, UID object, UID page, Orientation orientation,
                              const TWRect& position = {});

/// An item that the user has named has the same overlay name in both orientations; any other has
/// one of its own in each.
WideString GetItemOverlayName(UIDRef item, UID page, Orientation orientation);
WideString GetStateOverlayName(UIDRef item, StateIndex state, UID page, Orientation orientation);

/// The ID of the link overlay of a record's item, which a button's navigation action also aims at.
WideString GetLinkOverlayName(const NTXOverlayParams& record);

/// The base name for the picture of one state. Empty when the item has no such state.
WideString MakeStateImageName(UIDRef item, StateIndex state, UID page, Orientation orientation);

/// The ID of the overlay for `target`, whose record is called `name`, once records of one name have
/// been told apart.
WideString ResolveTargetOverlayId(UIDRef target, const WideString& name,
                                  const OverlayNameMap& nameMap);
/// The ID that the description registered under `id` has ended up with.
WideString ResolveRegisteredOverlayId(const WideString& id, const OverlayIDRegistry& registry);

}  // namespace brod
