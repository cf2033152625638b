/*
 * Turns overlays into nested dictionaries. `WriteOverlayToDictionary` makes the dictionary, has
 * `VisitOverlay` recover the concrete class, and lets overload resolution choose the `WriteKind`
 * that adds the keys of that kind; the keys common to all kinds follow. Containers go back through
 * `WriteOverlayListToDictionary` for their children, so the recursion is as deep as the nesting.
 * Failure travels up the same path: a false from `WriteKind` becomes an empty pointer, then
 * `kFailure`, then false for the enclosing container.
 */
#include "overlays/overlay_serializer.h"

#include "overlays/binding_serializer.h"
#include "overlays/overlay_words.h"

namespace brod {
namespace {

// An asset has a size but no position, so its bounds start at the origin: 1024 by 768 becomes the
// rectangle from (0, 0) with that width and height.
void WriteAsset(const OverlayAsset& asset, const ObjectPtr& out) {
  SetDictString(out, u"ID", asset.id);
  SetDictString(out, u"Tag", asset.tag);
  SetDictFile(out, u"File", asset.file);
  out->Set(u"Bounds", NewRectArray(TWRect::FromSize(0, 0, asset.width, asset.height)));
  SetDictOrientation(out, asset.orientation);
  SetDictString(out, u"OverlayAssetType", asset.isPdf ? u"pdf" : u"raster");
  // The key is left out when there is no index, which keeps "no page" apart from page 0.
  if (asset.pageIndex) SetDictInt(out, u"PageIndex", *asset.pageIndex);
}

void WriteOverlayAssetList(const AssetListOverlay& overlay, const ObjectPtr& out) {
  out->Set(u"AssetList", WriteEach(overlay.GetAssets(), WriteAsset));
}

// Writes exactly one of the two keys. The file wins only if it exists at this moment; a path to a
// file that is gone is dropped in favour of the URL, even when that URL is empty.
void WriteMediaSource(const MediaSource& media, const ObjectPtr& out) {
  if (media.file.Exists()) {
    SetDictFile(out, u"File", media.file);
  } else {
    SetDictString(out, u"URL", media.url);
  }
}

// Works for any overlay class that has both of these fields; the classes share no base that
// declares them.
void WriteAutoStart(const auto& overlay, const ObjectPtr& out) {
  SetDictBool(out, u"AutoStart", overlay.autoStart);
  SetDictReal(out, u"AutoStartDelay", overlay.autoStartDelay);
}

// Both orientations go into one list, portrait first, and the orientation stored with each button
// is what tells them apart afterwards. The portrait vector is copied so that the slideshow itself
// stays unchanged.
ObjectPtr WriteSlideshowButtons(const SlideshowOverlay& slideshow) {
  std::vector<SlideshowOverlayButton> buttons = slideshow.buttons.portrait;
  buttons.insert(buttons.end(), slideshow.buttons.landscape.begin(),
                 slideshow.buttons.landscape.end());
  return WriteEach(buttons, [&](const SlideshowOverlayButton& button, const ObjectPtr& out) {
    SetDictString(out, u"TargetID", button.targetID);
    SetDictString(out, u"ThumbnailID", button.thumbnailID);
    SetDictString(out, u"SelectedID", button.selectedID);
    // The button's own orientation decides which slideshow bounds are subtracted. A button whose
    // left edge is at 120, in a slideshow whose bounds begin at 100, is written with a left edge
    // of 20.
    out->Set(u"Bounds", NewRectArray(GetSlideshowButtonRelativeBounds(button, slideshow)));
    SetDictBool(out, u"StopEnabled", button.stopEnabled);
    SetDictOrientation(out, button.orientation);
  });
}

// Each item becomes a dictionary with a single "ID" key, not a bare string.
void WriteState(const ContainerState& state, const ObjectPtr& out) {
  const auto writeItem = [](WideView id, const ObjectPtr& item) { SetDictString(item, u"ID", id); };
  SetDictString(out, u"ID", state.id);
  out->Set(u"Items", WriteEach(state.items, writeItem));
}

ObjectPtr WriteStates(const ContainerOverlay& container) {
  ObjectPtr out = NewDictionaryObject();
  // A missing "DefaultState" means that none was named. "StatesArray" is set even when the
  // container has no states.
  if (!container.defaultState.empty()) SetDictString(out, u"DefaultState", container.defaultState);
  out->Set(u"StatesArray", WriteEach(container.states, WriteState));
  return out;
}

void WriteEventHandler(const ContainerEventHandler& handler, const ObjectPtr& out) {
  SetDictString(out, u"Type", handler.type);
  SetDictString(out, u"Handler", handler.handler);
  SetDictBool(out, u"ReverseDirection", handler.reverseDirection);
}

// The keys of each kind. False when the overlay cannot be written.

bool WriteKind(const AudioOverlay& audio, const ObjectPtr& out) {
  WriteMediaSource(audio.media, out);
  WriteAutoStart(audio, out);
  SetDictBool(out, u"ContinuePlayingInBackground", audio.continuePlayingInBackground);
  WriteOverlayAssetList(audio, out);
  return true;
}

bool WriteKind(const VideoOverlay& video, const ObjectPtr& out) {
  WriteMediaSource(video.media, out);
  SetDictBool(out, u"PlayInline", video.playInline);
  SetDictBool(out, u"ShowControlsByDefault", video.showControlsByDefault);
  SetDictBool(out, u"AllowPause", video.allowPause);
  SetDictBool(out, u"HideWhenFinishedPlaying", video.hideWhenFinishedPlaying);
  WriteAutoStart(video, out);
  return true;
}

bool WriteKind(const SlideshowOverlay& slideshow, const ObjectPtr& out) {
  // Relative to the slideshow's bounds, like the buttons. Those bounds also take in the buttons,
  // so the display area need not start at (0, 0): a button 50 to the left of it gives it a left
  // edge of 50.
  SetDictRect(out, u"PortraitDisplayBounds",
              GetSlideshowDisplayBoundsRelative(slideshow, Orientation::kPortrait));
  SetDictRect(out, u"LandscapeDisplayBounds",
              GetSlideshowDisplayBoundsRelative(slideshow, Orientation::kLandscape));
  out->Set(u"ButtonList", WriteSlideshowButtons(slideshow));
  SetDictBool(out, u"CrossfadeImages", slideshow.crossfadeImages);
  SetDictReal(out, u"CrossfadeImagesDelay", slideshow.crossfadeImagesDelay);
  SetDictBool(out, u"DefaultSelected", slideshow.defaultSelected);
  SetDictBool(out, u"ReverseImageOrder", slideshow.reverseImageOrder);
  SetDictInt(out, u"Looping", slideshow.looping);
  WriteAutoStart(slideshow, out);
  SetDictReal(out, u"AutoTransitionDuration", slideshow.autoTransitionDuration);
  SetDictBool(out, u"TapEnabled", slideshow.tapEnabled);
  SetDictBool(out, u"WipeEnabled", slideshow.wipeEnabled);
  SetDictBool(out, u"WipeStop", slideshow.wipeStop);
  SetDictBool(out, u"AutoPlayStopAtLast", slideshow.autoPlayStopAtLast);
  WriteOverlayAssetList(slideshow, out);
  return true;
}

/// The only kind whose assets are not written.
bool WriteKind(const ImagePanOverlay& pan, const ObjectPtr& out) {
  // Written just as the model holds them; no slideshow-like shift to another origin happens here.
  SetDictRect(out, u"PortraitViewportBounds", pan.viewportBounds.portrait);
  SetDictRect(out, u"LandscapeViewportBounds", pan.viewportBounds.landscape);
  out->Set(u"AnchorPoint", NewPointArray(pan.anchorPoint));
  return true;
}

bool WriteKind(const PanoramaOverlay& panorama, const ObjectPtr& out) {
  SetDictReal(out, u"UpLimit", panorama.upLimit);
  SetDictReal(out, u"DownLimit", panorama.downLimit);
  SetDictReal(out, u"LeftLimit", panorama.leftLimit);
  SetDictReal(out, u"RightLimit", panorama.rightLimit);
  SetDictReal(out, u"RotateX", panorama.rotateX);
  SetDictReal(out, u"RotateY", panorama.rotateY);
  SetDictReal(out, u"InitialFOV", panorama.initialFOV);
  SetDictReal(out, u"MinimumFOV", panorama.minimumFOV);
  SetDictReal(out, u"MaximumFOV", panorama.maximumFOV);
  WriteOverlayAssetList(panorama, out);
  return true;
}

bool WriteKind(const WebViewOverlay& webView, const ObjectPtr& out) {
  WriteMediaSource(webView.media, out);
  SetDictBool(out, u"HasSoftBottom", webView.hasSoftBottom);
  SetDictBool(out, u"ScaleContentToFit", webView.scaleContentToFit);
  SetDictBool(out, u"UseTransparentBackground", webView.useTransparentBackground);
  SetDictBool(out, u"UserInteractionEnabled", webView.userInteractionEnabled);
  WriteAutoStart(webView, out);
  SetDictBool(out, u"IsTrustedContent", webView.isTrustedContent);
  WriteOverlayAssetList(webView, out);
  return true;
}

bool WriteKind(const HyperlinkOverlay& link, const ObjectPtr& out) {
  SetDictString(out, u"URL", link.url);
  // The test is for a path, not for an existing file, so an image that cannot be found is still
  // named. An image that was never set gets no key.
  if (link.upStateImage.HasPath()) SetDictFile(out, u"UpStateImage", link.upStateImage);
  if (link.downStateImage.HasPath()) SetDictFile(out, u"DownStateImage", link.downStateImage);
  SetDictBool(out, u"OpenInApplication", link.openInApplication);
  SetDictBool(out, u"RequireNavigationConfirmation", link.requireNavigationConfirmation);
  return true;
}

bool WriteKind(const ThreeSixtyViewerOverlay& viewer, const ObjectPtr& out) {
  SetDictBool(out, u"IsClockwise", viewer.isClockwise);
  SetDictInt(out, u"Looping", viewer.looping);
  WriteAutoStart(viewer, out);
  SetDictBool(out, u"TapEnabled", viewer.tapEnabled);
  SetDictBool(out, u"WipeEnabled", viewer.wipeEnabled);
  SetDictBool(out, u"CircularViewEnabled", viewer.circularViewEnabled);
  SetDictBool(out, u"AutoPlayStopAtLast", viewer.autoPlayStopAtLast);
  SetDictReal(out, u"FramesPerSecond", viewer.framesPerSecond);
  WriteOverlayAssetList(viewer, out);
  return true;
}

// An ad has no dictionary form, and false says so. The overload must exist all the same, because
// `VisitOverlay` compiles its visitor for each kind in its list, ads included.
bool WriteKind(const AdOverlay& /*ad*/, const ObjectPtr& /*out*/) { return false; }

bool WriteKind(const ImageOverlay& image, const ObjectPtr& out) {
  SetDictInt(out, u"BackgroundColor", image.backgroundColor);
  SetDictReal(out, u"BackgroundAlpha", image.backgroundAlpha);
  SetDictInt(out, u"PDFBackgroundColor", image.pdfBackgroundColor);
  SetDictReal(out, u"PDFBackgroundAlpha", image.pdfBackgroundAlpha);
  // The enumerations are stored as words from the tables in overlay_words.h, so renaming an
  // enumerator does not change the output but editing a word does.
  SetDictString(out, u"HorizontalJustification",
                FindWord(kHorizontalJustificationWords, image.horizontalJustification));
  SetDictString(out, u"VerticalJustification",
                FindWord(kVerticalJustificationWords, image.verticalJustification));
  SetDictString(out, u"ScalingBehavior", FindWord(kScalingBehaviorWords, image.scalingBehavior));
  WriteOverlayAssetList(image, out);
  return true;
}

bool WriteKind(const ScrollableContentOverlay& content, const ObjectPtr& out) {
  WriteOverlayAssetList(content, out);
  return true;
}

bool WriteKind(const ContainerOverlay& container, const ObjectPtr& out) {
  SetDictString(out, u"LayoutPolicy",
                FindWord(kContainerLayoutPolicyWords, container.layoutPolicy));
  SetDictBool(out, u"ShowScrollIndicator", container.showScrollIndicator);
  SetDictBool(out, u"HiddenUntilTriggered", container.hiddenUntilTriggered);
  SetDictBool(out, u"AllowCircularSwiping", container.allowCircularSwiping);
  SetDictReal(out, u"StateTransitionDuration", container.stateTransitionDuration);
  out->Set(u"States", WriteStates(container));
  out->Set(u"EventHandlers", WriteEach(container.eventHandlers, WriteEventHandler));
  out->Set(u"Bindings", WriteBindings(container.bindings));

  // The array is put into `out` before it is filled, so `out` and `children` must refer to the
  // same object for the entries to show up.
  const ObjectPtr children = NewArrayObject();
  out->Set(u"Children", children);
  // One child that cannot be written, at any depth, fails the whole container. The children
  // already appended are then dropped together with `out`, which the caller does not return.
  return WriteOverlayListToDictionary(container.children, children) == kSuccess;
}

bool WriteKind(const ButtonOverlay& button, const ObjectPtr& out) {
  SetDictReal(out, u"StateTransitionDuration", button.stateTransitionDuration);
  // These bindings are the button's own field, since its base is `AssetListOverlay` and not
  // `BindableOverlay`. That is why a button can write both bindings and assets.
  out->Set(u"Bindings", WriteBindings(button.bindings));
  WriteOverlayAssetList(button, out);
  return true;
}

}  // namespace

ObjectPtr WriteOverlayToDictionary(const BaseOverlay& overlay) {
  ObjectPtr out = NewDictionaryObject();
  // Runs first so that an overlay without a form returns before anything else is added. A new kind
  // needs a `WriteKind` overload and a place in the list of `VisitOverlay`; a kind absent from
  // that list reaches the cast to the last class there, which throws `std::bad_cast`.
  if (!VisitOverlay(overlay, [&](const auto& kind) { return WriteKind(kind, out); }))
    return nullptr;

  SetDictString(out, u"Type", FindWord(kOverlayKindWords, overlay.GetType()));
  SetDictString(out, u"ID", overlay.GetID());
  out->Set(u"PortraitBounds", NewRectArray(overlay.GetPortraitBounds()));
  out->Set(u"LandscapeBounds", NewRectArray(overlay.GetLandscapeBounds()));
  // The overlay's index, narrowed to the 32-bit integer that the dictionary takes.
  SetDictInt(out, u"Depth", static_cast<std::int32_t>(overlay.GetIndex()));
  return out;
}

ErrorCode WriteOverlayListToDictionary(const OverlayList& overlays, const ObjectPtr& array) {
  // Each pointer is dereferenced without a test, so the list must hold no empty ones. The array
  // keeps the order of the list.
  for (const OverlayPtr& overlay : overlays) {
    const ObjectPtr dictionary = WriteOverlayToDictionary(*overlay);
    if (!dictionary) return kFailure;
    array->Append(dictionary);
  }
  return kSuccess;
}

}  // namespace brod
