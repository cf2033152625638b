/*
 * Pairs the model's enumerators with the words used for them outside the program. The tables are
 * read in both directions: the serializer looks up the word for a value, and the label reader
 * looks up the kind for the word in a "Type" label. A new enumerator therefore needs a row here
 * before it can be written.
 */
#pragma once

// The words that stand for the model's enumerations in typed dictionaries.

#include "overlays/overlay_model.h"
#include "shared/word_table.h"

namespace brod {

/// The values of "Type".
inline constexpr Word<OverlayKind> kOverlayKindWords[] = {
    {u"360", OverlayKind::kThreeSixty},
    {u"Audio", OverlayKind::kAudio},
    {u"Hyperlink", OverlayKind::kHyperlink},
    {u"Image", OverlayKind::kImage},
    {u"ImagePan", OverlayKind::kImagePan},
    {u"Panorama", OverlayKind::kPanorama},
    {u"Slideshow", OverlayKind::kSlideshow},
    {u"Video", OverlayKind::kVideo},
    {u"WebView", OverlayKind::kWebView},
    {u"Ad", OverlayKind::kAd},
    {u"ScrollableContent", OverlayKind::kScrollableContent},
    {u"Container", OverlayKind::kContainer},
    {u"Button", OverlayKind::kButton},
};

// These words are lower case, unlike the kinds above.
inline constexpr Word<HorizontalJustification> kHorizontalJustificationWords[] = {
    {u"left", HorizontalJustification::kLeft},
    {u"center", HorizontalJustification::kCenter},
    {u"right", HorizontalJustification::kRight},
};

inline constexpr Word<VerticalJustification> kVerticalJustificationWords[] = {
    {u"top", VerticalJustification::kTop},
    {u"center", VerticalJustification::kCenter},
    {u"bottom", VerticalJustification::kBottom},
};

inline constexpr Word<ScalingBehavior> kScalingBehaviorWords[] = {
    {u"isomorphic", ScalingBehavior::kIsomorphic},
    {u"anisomorphic", ScalingBehavior::kAnisomorphic},
    {u"none", ScalingBehavior::kNone},
};

// Capitalized, so the word for `kNone` here differs from the "none" of the scaling behaviors. Keep
// each table's spelling as it is, since the words end up in the output.
inline constexpr Word<ContainerLayoutPolicy> kContainerLayoutPolicyWords[] = {
    {u"None", ContainerLayoutPolicy::kNone},
    {u"Snap", ContainerLayoutPolicy::kSnap},
};

}  // namespace brod
