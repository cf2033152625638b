/*
 * Turns an overlay into a list of key and value pairs that a script can read. The overlay is
 * visited as its concrete type, overload resolution picks the function that adds the entries of
 * that kind, and the entries common to all overlays follow. Nested things such as assets, buttons
 * and rectangles become lists of their own inside the record. Nothing is looked up by key here, so
 * a key may occur several times and the order of the calls is the order of the entries.
 */
#include "api/scripting/overlay_records.h"

#include <algorithm>
#include <limits>

#include "overlays/overlay_model.h"
#include "shared/word_table.h"

namespace brod {
namespace {

// Both audio kinds share one word, so a script cannot tell them apart by type. A kind that is not
// listed here gets an empty word.
constexpr Word<OverlayKind> kTypeWords[] = {
    {u"Audio", OverlayKind::kAudio},          {u"Audio", OverlayKind::kLegacyAudio},
    {u"Video", OverlayKind::kVideo},          {u"Slideshow", OverlayKind::kSlideshow},
    {u"Image Pan", OverlayKind::kImagePan},   {u"Panorama", OverlayKind::kPanorama},
    {u"Web View", OverlayKind::kWebView},     {u"Hyperlink", OverlayKind::kHyperlink},
    {u"360 Viewer", OverlayKind::kThreeSixty}};

/// Cuts towards zero, and saturates.
std::int32_t ToInt32(double number) {
  using Limits = std::numeric_limits<std::int32_t>;
  // The clamp has to come before the cast, because casting a double outside the range of the
  // integer is undefined. So 2.9 gives 2, -2.9 gives -2, and 3000000000 gives 2147483647.
  return static_cast<std::int32_t>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

/// The corner is rounded, the size cut off.
ScriptList RectToScriptList(const TWRect& rect) {
  // Adding a half before the cut rounds the corner: a left edge of 10.6 becomes 11.1 and then 11,
  // while a width of 20.9 becomes 20. The four values are left, top, width and height, in that
  // order.
  constexpr double kHalf = 0.5;
  return {{ToInt32(rect.left + kHalf)},
          {ToInt32(rect.top + kHalf)},
          {ToInt32(rect.Width())},
          {ToInt32(rect.Height())}};
}

// Builds a record as a list of two-element lists, key first. Equal keys are kept side by side and
// not merged, which the repeated `overlayAsset` and `button` entries depend on.
class Record {
 public:
  void Add(WideView key, decltype(ScriptData::value) value) {
    entries_.push_back({ScriptList{{WideString(key)}, {std::move(value)}}});
  }
  // A rectangle is stored as one value, a nested list of four integers.
  void Add(WideView key, const TWRect& rect) { Add(key, RectToScriptList(rect)); }

  // Moves the entries out, so it belongs at the end, after the last `Add`.
  ScriptList Take() { return std::move(entries_); }

 private:
  ScriptList entries_;
};

// Each asset becomes a record of its own under the same key, in the order in which the overlay
// lists them.
void AddAssets(Record& record, const AssetListOverlay& overlay) {
  for (const OverlayAsset& asset : overlay.GetAssets()) {
    Record entry;
    entry.Add(u"id", asset.id);
    entry.Add(u"width", ToInt32(asset.width));
    entry.Add(u"height", ToInt32(asset.height));
    // The only optional entry of an asset: without a tag the key is absent, not empty.
    if (!asset.tag.empty()) entry.Add(u"tag", asset.tag);
    entry.Add(u"landscape", asset.orientation == Orientation::kLandscape);
    entry.Add(u"file", asset.file.Path());
    record.Add(u"overlayAsset", entry.Take());
  }
}

// The buttons of both orientations end up under the same key, so `landscape` is what tells them
// apart.
void AddButtons(Record& record, const SlideshowOverlay& slideshow, Orientation orientation) {
  for (const SlideshowOverlayButton& button : slideshow.buttons[orientation]) {
    Record entry;
    entry.Add(u"targetID", button.targetID);
    entry.Add(u"defaultID", button.thumbnailID);
    entry.Add(u"selectedID", button.selectedID);
    entry.Add(u"bounds", GetSlideshowButtonRelativeBounds(button, slideshow));
    entry.Add(u"landscape", orientation == Orientation::kLandscape);
    record.Add(u"button", entry.Take());
  }
}

// Whether the file exists at the moment of the call decides. If it does, its path goes under
// `urlKey`; if not, the URL does, even when a file was named. A script needs `urlIsFile` to know
// which of the two it got.
void AddMedia(Record& record, WideView urlKey, const MediaSource& media) {
  const bool isFile = media.file.Exists();
  record.Add(u"urlIsFile", isFile);
  record.Add(urlKey, isFile ? media.file.Path() : media.url);
}

// Works for any overlay type that has both members, so the kinds need no common base for them.
void AddAutoStart(Record& record, const auto& overlay) {
  record.Add(u"autoStart", overlay.autoStart);
  record.Add(u"autoStartDelay", overlay.autoStartDelay);
}

/// For the kinds that are newer than the script interface.
void AddKindEntries(Record& /*record*/, const BaseOverlay& /*overlay*/) {}

void AddKindEntries(Record& record, const AudioOverlay& audio) {
  AddAssets(record, audio);
  AddMedia(record, u"audioUrl", audio.media);
  AddAutoStart(record, audio);
  record.Add(u"continuePlayingInBackground", audio.continuePlayingInBackground);
}

void AddKindEntries(Record& record, const VideoOverlay& video) {
  AddMedia(record, u"videoUrl", video.media);
  AddAutoStart(record, video);
  record.Add(u"playInContext", video.playInline);
  record.Add(u"showControlsByDefault", video.showControlsByDefault);
  record.Add(u"allowPause", video.allowPause);
  record.Add(u"hideWhenFinishedPlaying", video.hideWhenFinishedPlaying);
}

// The keys are what scripts look for and differ in places from the member names, as with
// `swipeEnabled` and `wipeEnabled`. Renaming a member must leave its key alone.
void AddKindEntries(Record& record, const SlideshowOverlay& slideshow) {
  record.Add(u"portraitDisplayBounds",
             GetSlideshowDisplayBoundsRelative(slideshow, Orientation::kPortrait));
  record.Add(u"landscapeDisplayBounds",
             GetSlideshowDisplayBoundsRelative(slideshow, Orientation::kLandscape));
  record.Add(u"drawHighlight", slideshow.drawHighlight);
  record.Add(u"crossFadeImages", slideshow.crossfadeImages);
  record.Add(u"defaultSelected", slideshow.defaultSelected);
  record.Add(u"selectedHighlight", slideshow.selectedHighlightColor);
  AddAutoStart(record, slideshow);
  record.Add(u"autoTransitionDuration", slideshow.autoTransitionDuration);
  // The entry is written as an integer whatever the member's type. The braces refuse a narrowing
  // conversion, so a change to a wider type would fail to compile instead of losing digits.
  record.Add(u"loopCount", std::int32_t{slideshow.looping});
  record.Add(u"reverseImageOrder", slideshow.reverseImageOrder);
  record.Add(u"tapEnabled", slideshow.tapEnabled);
  record.Add(u"swipeEnabled", slideshow.wipeEnabled);
  record.Add(u"swipeStop", slideshow.wipeStop);
  record.Add(u"autoPlayStopAtLast", slideshow.autoPlayStopAtLast);
  record.Add(u"crossFadeImagesDelay", slideshow.crossfadeImagesDelay);
  AddAssets(record, slideshow);
  // Comes after the assets, and adds nothing for an orientation that has no buttons.
  for (const Orientation orientation : kOrientations) AddButtons(record, slideshow, orientation);
}

void AddKindEntries(Record& record, const ImagePanOverlay& pan) {
  AddAssets(record, pan);
  record.Add(u"portraitViewportBounds", pan.viewportBounds.portrait);
  record.Add(u"landscapeViewportBounds", pan.viewportBounds.landscape);
}

void AddKindEntries(Record& record, const PanoramaOverlay& panorama) {
  AddAssets(record, panorama);
  record.Add(u"upLimit", panorama.upLimit);
  record.Add(u"downLimit", panorama.downLimit);
  record.Add(u"leftLimit", panorama.leftLimit);
  record.Add(u"rightLimit", panorama.rightLimit);
  record.Add(u"rotX", panorama.rotateX);
  record.Add(u"rotY", panorama.rotateY);
  record.Add(u"fov", panorama.initialFOV);
  record.Add(u"fovMin", panorama.minimumFOV);
  record.Add(u"fovMax", panorama.maximumFOV);
}

void AddKindEntries(Record& record, const WebViewOverlay& view) {
  AddAssets(record, view);
  AddMedia(record, u"webViewUrl", view.media);
  record.Add(u"hasSoftBottom", view.hasSoftBottom);
  record.Add(u"useTransparentBackground", view.useTransparentBackground);
  record.Add(u"userInteractionEnabled", view.userInteractionEnabled);
  record.Add(u"scaleContentToFit", view.scaleContentToFit);
  AddAutoStart(record, view);
  record.Add(u"isTrustedContent", view.isTrustedContent);
}

void AddKindEntries(Record& record, const HyperlinkOverlay& link) {
  record.Add(u"url", link.url);
  // The test is for a path, not for an existing file, so a path whose file is gone is still
  // reported. Without a path the key is left out.
  if (link.downStateImage.HasPath()) record.Add(u"downStateURL", link.downStateImage.Path());
  record.Add(u"reqNavConfirm", link.requireNavigationConfirmation);
  record.Add(u"openInApp", link.openInApplication);
}

void AddKindEntries(Record& record, const ThreeSixtyViewerOverlay& viewer) {
  AddAssets(record, viewer);
  record.Add(u"clockwise", viewer.isClockwise);
  record.Add(u"tapEnabled", viewer.tapEnabled);
  record.Add(u"swipeEnabled", viewer.wipeEnabled);
  record.Add(u"circularViewEnabled", viewer.circularViewEnabled);
  record.Add(u"autoPlayStopAtLast", viewer.autoPlayStopAtLast);
  AddAutoStart(record, viewer);
  record.Add(u"loopCount", std::int32_t{viewer.looping});
  record.Add(u"framesPerSecond", viewer.framesPerSecond);
}

}  // namespace

ScriptList OverlayToScriptRecord(const BaseOverlay& overlay) {
  Record record;
  // The lambda is compiled for each concrete type, and the closest `AddKindEntries` wins. A kind
  // without an overload of its own converts to `BaseOverlay` and adds nothing, so it still gets
  // the common entries below.
  VisitOverlay(overlay, [&](const auto& concrete) { AddKindEntries(record, concrete); });
  // The key is present even for a kind without a word; its value is then an empty string.
  record.Add(u"type", WideString(FindWord(kTypeWords, overlay.GetType())));
  record.Add(u"id", overlay.GetID());
  record.Add(u"portraitBounds", overlay.GetPortraitBounds());
  record.Add(u"landscapeBounds", overlay.GetLandscapeBounds());
  record.Add(u"depth", ToInt32(overlay.GetIndex()));
  return record.Take();
}

}  // namespace brod
