#pragma once

// The overlay classes, one for each kind. They are plain data; times are in seconds.

#include "overlays/base_overlay.h"
#include "overlays/overlay_bindings.h"

namespace brod {

/// Where an overlay's content is. When its appearances differ, it may have both.
struct MediaSource {
  WideString url;
  LXFile file;
};

struct AudioOverlay final : OverlayOfKind<OverlayKind::kAudio, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  MediaSource media;
  bool continuePlayingInBackground = false;
  bool autoStart = false;
  double autoStartDelay = 0.0;
};

struct VideoRendition {
  LXFile file;
  /// Where the file goes in the package.
  WideString path;
  /// The folder of the alternates of this resolution.
  WideString resolutionPath;
};

struct VideoOverlay final : OverlayOfKind<OverlayKind::kVideo> {
  using OverlayOfKind::OverlayOfKind;

  /// A rendition replaces the entry that `paths` has for its resolution.
  std::optional<std::uint32_t> GetResolutionKeyedAssets(ResolutionPaths& paths) const override;

  MediaSource media;
  bool playInline = true;
  bool showControlsByDefault = false;
  bool allowPause = true;
  bool hideWhenFinishedPlaying = true;
  bool autoStart = false;
  double autoStartDelay = 0.0;
  /// By resolution.
  std::map<std::uint32_t, VideoRendition> renditions;
};

struct SlideshowOverlayButton {
  WideString targetID;
  WideString thumbnailID;
  WideString selectedID;
  TWRect bounds;
  Orientation orientation = Orientation::kPortrait;
  bool stopEnabled = false;
};

struct SlideshowOverlay final : OverlayOfKind<OverlayKind::kSlideshow, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  /// The union of the display bounds and the buttons, which is why it cannot be set.
  TWRect GetBounds(Orientation orientation) const override;
  void SetBounds(Orientation /*orientation*/, const TWRect& /*bounds*/) override {}

  PerOrientation<TWRect> displayBounds;
  PerOrientation<std::vector<SlideshowOverlayButton>> buttons;
  bool drawHighlight = false;
  bool crossfadeImages = true;
  double crossfadeImagesDelay = 0.5;
  bool defaultSelected = true;
  std::int32_t selectedHighlightColor = 0;
  bool reverseImageOrder = false;
  std::int16_t looping = -1;
  bool tapEnabled = false;
  bool wipeEnabled = false;
  bool wipeStop = false;
  bool autoPlayStopAtLast = false;
  bool autoStart = false;
  double autoStartDelay = 0.0;
  double autoTransitionDuration = 2.0;
};

/// Both measure from the top-left corner of the slideshow's bounds in the same orientation.
TWRect GetSlideshowButtonRelativeBounds(const SlideshowOverlayButton& button,
                                        const SlideshowOverlay& slideshow);
TWRect GetSlideshowDisplayBoundsRelative(const SlideshowOverlay& slideshow,
                                         Orientation orientation);

struct ImagePanOverlay final : OverlayOfKind<OverlayKind::kImagePan, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  PerOrientation<TWRect> viewportBounds;
  TWPoint anchorPoint;
};

/// Angles are degrees.
struct PanoramaOverlay final : OverlayOfKind<OverlayKind::kPanorama, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  double upLimit = 0.0;
  double downLimit = 0.0;
  double leftLimit = 0.0;
  double rightLimit = 0.0;
  double rotateX = 0.0;
  double rotateY = 0.0;
  double initialFOV = 70.0;
  double minimumFOV = 30.0;
  double maximumFOV = 80.0;
  /// The viewer's "rfov". No description changes it.
  bool fieldOfViewFlag = true;
};

/// Its assets are the files of its content's folder.
struct WebViewOverlay final : OverlayOfKind<OverlayKind::kWebView, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  MediaSource media;
  bool hasSoftBottom = false;
  bool useTransparentBackground = false;
  bool userInteractionEnabled = true;
  bool scaleContentToFit = false;
  bool autoStart = false;
  double autoStartDelay = 0.0;
  bool isTrustedContent = false;
};

struct HyperlinkOverlay final : OverlayOfKind<OverlayKind::kHyperlink> {
  using OverlayOfKind::OverlayOfKind;

  WideString url;
  LXFile upStateImage;
  LXFile downStateImage;
  bool requireNavigationConfirmation = false;
  bool openInApplication = true;
};

struct ThreeSixtyViewerOverlay final : OverlayOfKind<OverlayKind::kThreeSixty, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  bool isClockwise = true;
  std::int16_t looping = 0;
  bool tapEnabled = false;
  bool wipeEnabled = true;
  bool circularViewEnabled = true;
  bool autoPlayStopAtLast = false;
  bool autoStart = false;
  double autoStartDelay = 0.0;
  double framesPerSecond = 16.0;
};

struct AdOverlay final : OverlayOfKind<OverlayKind::kAd, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  /// No description changes it.
  WideString provider = u"medialets";
  /// The width and the height, joined by "x".
  WideString slotsize;
  WideString slotname;
  /// These three are lists separated by commas; a pair is a key, a colon and a value.
  WideString keywords;
  WideString blockingKeywords;
  WideString keyValuePairs;
};

enum class HorizontalJustification { kLeft, kCenter, kRight };
enum class VerticalJustification { kTop, kCenter, kBottom };
enum class ScalingBehavior { kIsomorphic, kAnisomorphic, kNone };

struct ImageThumbnail {
  KFile file;
  WideString id;
  /// Where the file goes in the package; may be empty.
  WideString path;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct ImageOverlay final : OverlayOfKind<OverlayKind::kImage, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  PerOrientation<std::optional<ImageThumbnail>> thumbnails;
  std::int32_t backgroundColor = 0;
  double backgroundAlpha = 0.0;
  HorizontalJustification horizontalJustification = HorizontalJustification::kCenter;
  VerticalJustification verticalJustification = VerticalJustification::kCenter;
  std::int32_t pdfBackgroundColor = 0xFFFFFF;
  double pdfBackgroundAlpha = 1.0;
  ScalingBehavior scalingBehavior = ScalingBehavior::kNone;
};

struct ScrollableContentOverlay final
    : OverlayOfKind<OverlayKind::kScrollableContent, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;
};

struct BindableOverlay : BaseOverlay {
  using BaseOverlay::BaseOverlay;

  std::vector<OverlayBinding> bindings;
};

enum class ContainerLayoutPolicy { kNone, kSnap };

struct ContainerState {
  WideString id;
  /// The IDs of the children that show in this state.
  std::vector<WideString> items;

  friend bool operator==(const ContainerState&, const ContainerState&) = default;
};

struct ContainerEventHandler {
  WideString type;
  WideString handler;
  bool reverseDirection = false;
};

struct ContainerOverlay final : OverlayOfKind<OverlayKind::kContainer, BindableOverlay> {
  using OverlayOfKind::OverlayOfKind;

  ContainerLayoutPolicy layoutPolicy = ContainerLayoutPolicy::kNone;
  std::vector<ContainerState> states;
  std::vector<ContainerEventHandler> eventHandlers;
  bool showScrollIndicator = true;
  bool allowCircularSwiping = true;
  bool hiddenUntilTriggered = false;
  double stateTransitionDuration = 0.0;
  WideString defaultState;
  /// In index order. No page offset has moved their bounds.
  OverlayList children;
};

struct ButtonOverlay final : OverlayOfKind<OverlayKind::kButton, AssetListOverlay> {
  using OverlayOfKind::OverlayOfKind;

  std::vector<OverlayBinding> bindings;
  double stateTransitionDuration = 0.0;
};

namespace detail {

template <class Overlay, class... Others>
decltype(auto) VisitAsOneOf(const BaseOverlay& overlay, auto&& visitor) {
  if constexpr (sizeof...(Others) > 0) {
    if (overlay.GetType() != Overlay::kKind) return VisitAsOneOf<Others...>(overlay, visitor);
  }
  return visitor(dynamic_cast<const Overlay&>(overlay));
}

}  // namespace detail

/// Calls `visitor` with `overlay` as its concrete class, and answers what that does.
decltype(auto) VisitOverlay(const BaseOverlay& overlay, auto&& visitor) {
  return detail::VisitAsOneOf<AudioOverlay, VideoOverlay, SlideshowOverlay, ImagePanOverlay,
                              PanoramaOverlay, WebViewOverlay, HyperlinkOverlay,
                              ThreeSixtyViewerOverlay, AdOverlay, ImageOverlay,
                              ScrollableContentOverlay, ContainerOverlay, ButtonOverlay>(overlay,
                                                                                         visitor);
}

}  // namespace brod
