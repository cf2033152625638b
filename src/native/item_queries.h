#pragma once

#include <optional>
#include <vector>

#include "native/overlay_records.h"

// Small questions about a page item. None of them fails or changes the document.

namespace brod {

// What the item's label says.

OverlayKind GetPageItemOverlayKind(UIDRef item);
bool IsWebViewOverlayContainer(UIDRef item);
bool IsShownBeforePlaying(UIDRef item);
/// Whether the label itself turns on swiping, tapping or starting by itself.
bool HasSlideshowInteraction(UIDRef item);
ContainerAssetFormat GetContainerAssetFormat(UIDRef item, ContainerAssetFormat fallback);
/// Without reserved characters; empty when the label has none.
WideString ReadSlideshowOverlayId(UIDRef item);
/// Whether the label declares audio or video that is streamed from a URL.
bool IsLabelMediaWithUrl(UIDRef item);

/// These copy only what the label holds. The second always adds "DefaultSelected".
void CopyNavigationLabelsToDictionary(const ObjectPtr& dictionary, UIDRef item);
void CopySlideshowLabelsToDictionary(const ObjectPtr& dictionary, UIDRef item);

/// Takes `key` and its value out of a text like "SS_autoStart=true;SS_loop=2", and answers the
/// value. When the key is absent or ends the text, the answer is empty and the text stays.
TWString ExtractSettingValue(TWString& settings, WideView key);

/// Whether older documents wrote the setting of `legacyKey` into the default label. The other
/// legacy keys are plain words such as "Type", which a designer's own note may hold.
bool MayStandInDefaultLabel(WideView legacyKey);
/// The default label without the settings that older documents wrote into it. The rest, such as
/// the designer's own note, stays.
TWString WithoutLegacySettings(TWString defaultLabel);
/// The default label without any item of `key` and its value, which the readers of a setting find
/// there when the item has no label of that key. Every such item goes, and the rest stays.
TWString WithoutSetting(TWString defaultLabel, WideView key);

// What buttons do.

std::vector<Behavior> GetEnabledBehaviors(UIDRef button);
/// The first state of `target` that the button goes to. Legacy slideshows skip the states that
/// fail `CheckStateContent`.
std::optional<StateIndex> FindChangeStateIndex(UIDRef target, UIDRef button);
/// The button's first enabled behaviour of that kind that aims at `target`.
std::optional<Behavior> FindStateStepBehavior(UIDRef target, UIDRef button, BehaviorKind kind);
/// Whether a still image does justice to a state's item: it holds no movie and no sound.
bool CheckStateContent(UIDRef state);
bool ButtonTargetsMultiStateObject(UIDRef button, UIDRef object);
/// Whether a button on its spread, or in one of its own states, changes the object's state.
bool IsMultiStateObjectTargeted(UIDRef object);
bool ButtonHasDownState(UIDRef item);

// What the viewers can play.

bool IsSupportedSound(UIDRef item);
bool IsSupportedMovie(UIDRef item);

// What is above and below the item.

/// The item and all below it, each before its children: the content of every state of a button or
/// multi-state object, and the items that are anchored in text.
UIDList CollectDescendantPageItems(UIDRef item);
/// The nearest ancestor that is among the candidates, or the null reference. An anchored item
/// counts as being inside its text.
UIDRef FindContainingCandidate(UIDRef item, const UIDList& candidates);
/// Whether the item is part of a button. Being in a state of a multi-state object does not count.
bool HasInteractiveAncestor(UIDRef item);
bool HasWebViewContainerDescendant(UIDRef item);
/// Whether all that the item shows is placed images.
bool IsImageOnlyItem(UIDRef item);
/// The null reference unless the item has exactly one child.
UIDRef GetOnlyChild(UIDRef item);
/// The items in a container that the viewer draws itself, and that its picture must leave out.
UIDList CollectExcludedChildItems(const NTXOverlayParams& record);

}  // namespace brod
