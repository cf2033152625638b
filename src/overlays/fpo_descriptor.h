#pragma once

// A designer can mark the place of an overlay with a for-placement-only (FPO) file: a small SWF
// file that carries an XML descriptor. docs/overlay-labels.md describes the format.

#include <cstdint>
#include <vector>

#include "host/geometry.h"
#include "host/wide_string.h"
#include "shared/overlay_kind.h"

struct XMLNode;

namespace brod {

struct FpoAssetEntry {
  /// A URL, or an absolute or relative path.
  WideString url;
  WideString tag;
};

/// A slide, which has a `displayImage`, or a button that shows the slide `target`.
struct FpoSlideshowEntry {
  WideString target;
  WideString displayImage;
  WideString thumbImage;
  WideString thumbImageId;
  WideString selectImage;
  WideString selectImageId;
};

/// What a descriptor says. Each kind fills only its own fields.
struct FPOOverlayParams {
  /// `kNone` for a type that is not known.
  OverlayKind kind = OverlayKind::kNone;
  WideString id;

  // Several kinds.
  std::vector<FpoAssetEntry> assets;
  WideString url;
  bool autoStart = false;
  double autoStartDelay = 0.0;

  // Slideshows.
  std::vector<FpoSlideshowEntry> slideshowEntries;
  bool crossFadeImages = true;
  bool defaultSelected = true;
  bool drawHighlight = false;
  std::uint32_t selectedHighlightColor = 0;

  // Legacy audio.
  WideString skinPlayNormal;
  WideString skinPlayDown;
  WideString skinPauseNormal;
  WideString skinPauseDown;
  TWRect progressBarBounds;

  // 360-degree viewers.
  bool isClockwise = true;
  std::int16_t loopCount = 0;
  bool tapEnabled = true;
  bool swipeEnabled = true;
  bool circularViewEnabled = true;
  double framesPerSecond = 16.0;

  // Hyperlinks.
  bool drawDownState = false;
  bool reqConfirmForNav = true;
  WideString downStateURL;
  bool openInApp = true;

  // Video.
  bool playInContext = true;
  bool showControlsByDefault = false;

  // Panoramas.
  double upLimit = 0.0;
  double downLimit = 0.0;
  double leftLimit = 0.0;
  double rightLimit = 0.0;
  double rotX = 0.0;
  double rotY = 0.0;
  double fov = 70.0;
  double fovMin = 30.0;
  double fovMax = 80.0;

  // Image pans.
  TWRect initialViewportBounds;
  TWPoint anchorPoint{0.5, 0.5};

  // Web views.
  bool useTransparentBackground = false;
  bool userInteractionEnabled = true;
  bool scaleContentToFit = false;
};

/// Overwrites the fields that the descriptor has elements for, and appends to the lists. False,
/// with nothing changed, unless `root` is an "fpo" element with a type and an ID.
bool ParseFpoDescriptor(const XMLNode& root, FPOOverlayParams& params);

}  // namespace brod
