#pragma once

// The builder's readers for the keys that belong to one kind. An optional key that is absent, or
// of another type, leaves its field as the default or an earlier description had it.

#include "host/error_code.h"
#include "overlays/overlay_model.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// How deep containers, and action groups, may be nested. Everything that handles them recurses.
inline constexpr int kMaxOverlayNesting = 64;

/// One description of an overlay, and where the builder met it.
struct Appearance {
  ObjectPtr description;
  Orientation orientation = Orientation::kPortrait;
  TWPoint pageOffset;
  /// False when an earlier description made the overlay.
  bool isFirst = true;

  /// The "Bounds" of the description or of an entry in it, moved by the page offset. Nothing
  /// unless they are a place that a viewer can show: not empty, and within its numbers.
  std::optional<TWRect> BoundsOf(const ObjectPtr& dictionary) const;

  template <class Field>
  bool Read(WideView key, Field& field) const {
    return ReadDictValue(description, key, field);
  }

  /// Viewers count loops in 16 bits.
  void ReadLooping(std::int16_t& looping) const {
    looping = static_cast<std::int16_t>(GetDictInt(description, u"Looping").value_or(looping));
  }
};

ErrorCode ReadThreeSixtyOverlay(ThreeSixtyViewerOverlay& viewer, const Appearance& appearance);
ErrorCode ReadAudioOverlay(AudioOverlay& audio, const Appearance& appearance);
ErrorCode ReadVideoOverlay(VideoOverlay& video, const Appearance& appearance);
ErrorCode ReadWebViewOverlay(WebViewOverlay& webView, const Appearance& appearance);
ErrorCode ReadHyperlinkOverlay(HyperlinkOverlay& link, const Appearance& appearance);
ErrorCode ReadImageOverlay(ImageOverlay& image, const Appearance& appearance);
ErrorCode ReadImagePanOverlay(ImagePanOverlay& pan, const Appearance& appearance);
ErrorCode ReadPanoramaOverlay(PanoramaOverlay& panorama, const Appearance& appearance);
ErrorCode ReadAdOverlay(AdOverlay& ad, const Appearance& appearance);
ErrorCode ReadScrollableContentOverlay(ScrollableContentOverlay& content,
                                       const Appearance& appearance);
ErrorCode ReadSlideshowOverlay(SlideshowOverlay& slideshow, const Appearance& appearance);
/// All but the children, which take a builder.
ErrorCode ReadContainerOverlay(ContainerOverlay& container, const Appearance& appearance);
ErrorCode ReadButtonOverlay(ButtonOverlay& button, const Appearance& appearance);

/// A slideshow's description whose "Role" is "Button" only adds buttons and their images to it.
bool IsSlideshowButtonDescription(const ObjectPtr& description);
ErrorCode ReadSlideshowButtonDescription(SlideshowOverlay& slideshow, const Appearance& appearance);

}  // namespace brod
