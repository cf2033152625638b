#pragma once

// One builder for each native subtype. It describes a record in `out`, which stays empty when there
// is nothing to describe and is of no use after a failure. Besides the codes that are named here,
// each passes on those of the files that it reads and the pictures that it renders.

#include "native/overlay_dictionaries.h"

namespace brod {

// Links. `kCannotBuildOverlayErr` for a URL that is not allowed or a page that is not there.

/// A button that goes to a URL, a document or a page. If it has a down state, the link brings its
/// own pictures.
ErrorCode BuildNativeHyperlinkDictionary(const PageBuild& build, const NTXOverlayParams& record,
                                         ObjectPtr& out);
/// A hyperlink on a whole item.
ErrorCode BuildHyperlinkSourceDictionary(const PageBuild& build, const NTXOverlayParams& record,
                                         ObjectPtr& out);
/// Appends a description for each run of linked glyphs in one column.
ErrorCode BuildTextHyperlinkDictionaries(const PageBuild& build, const NTXOverlayParams& record,
                                         std::vector<ObjectPtr>& out);

// Movies and sounds, placed or declared by a label. `kAssetNotFoundErr` for a missing file, and
// `kInvalidMediaLocationErr` for a declared URL without a scheme.

ErrorCode BuildAudioExtras(const PageBuild& build, const NTXOverlayParams& record, ObjectPtr& out);
ErrorCode BuildVideoExtras(const PageBuild& build, const NTXOverlayParams& record, ObjectPtr& out);

// What labels declare. `kAssetNotFoundErr` when the kind lacks the images that it needs.

ErrorCode Build360Overlay(const PageBuild& build, const NTXOverlayParams& record, ObjectPtr& out);
ErrorCode BuildPanoramaOverlay(const PageBuild& build, const NTXOverlayParams& record,
                               ObjectPtr& out);
ErrorCode BuildImagePanOverlay(const PageBuild& build, const NTXOverlayParams& record,
                               ObjectPtr& out);
ErrorCode BuildAdOverlay(const PageBuild& build, const NTXOverlayParams& record, ObjectPtr& out);

/// A labelled frame or an HTML item. `kWebViewWithoutContentErr` without a page or a URL.
ErrorCode BuildWebViewOverlay(const PageBuild& build, const NTXOverlayParams& record,
                              ObjectPtr& out);

// Content that scrolls and holds no overlays: as a container or, for old viewers, as a web page
// with one picture.

ErrorCode BuildContainerOverlay(const PageBuild& build, const NTXOverlayParams& record,
                                ObjectPtr& out);
ErrorCode BuildScrollableWebViewOverlay(const PageBuild& build, const NTXOverlayParams& record,
                                        ObjectPtr& out);

// Containers with the overlays that are nested in them. These register themselves, since whether
// the nested ones are registered depends on the outcome.

/// A scrollable frame, or the state that a multi-state object is showing.
ErrorCode BuildScrollableFrameContainer(const PageBuild& build, const NTXOverlayParams& record,
                                        ObjectPtr& out);
ErrorCode BuildMultiStateContainer(const PageBuild& build, const NTXOverlayParams& record,
                                   ObjectPtr& out);

/// `kButtonWithoutImageErr` for a record without button parameters.
ErrorCode BuildButtonOverlay(const PageBuild& build, const NTXOverlayParams& record,
                             ObjectPtr& out);

/// A multi-state object and its buttons as one slideshow, for old viewers.
ErrorCode BuildLegacySlideshow(const PageBuild& build, const NTXOverlayParams& record,
                               ObjectPtr& out);

}  // namespace brod
