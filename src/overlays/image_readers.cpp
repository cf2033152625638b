// The readers of the kinds that show their assets.

#include "overlays/asset_list_reader.h"
#include "overlays/overlay_words.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

// The description's word is lowered before the lookup, so "Center" and "CENTER" have the same
// result. A missing word, or one that is not in the table, is no error: the field keeps what it
// had.
template <class Value, std::size_t N>
void ReadWord(const ObjectPtr& description, WideView key, const Word<Value> (&words)[N],
              Value& field) {
  if (const std::optional<WideString> word = GetDictString(description, key)) {
    field = FindValue(words, ToLower(*word)).value_or(field);
  }
}

// Needs all four keys: a thumbnail without, say, its "Height" is dropped whole, and the overlay is
// still read. Only "Path" may be absent, and is then empty.
std::optional<ImageThumbnail> ReadThumbnail(const ObjectPtr& thumbnail) {
  const auto file = GetDictFile(thumbnail, u"File");
  const auto id = GetDictString(thumbnail, u"ID");
  const auto width = GetDictInt(thumbnail, u"Width");
  const auto height = GetDictInt(thumbnail, u"Height");
  if (!file || !id || !width || !height) return std::nullopt;
  return ImageThumbnail{*file, *id, GetDictString(thumbnail, u"Path").value_or(u""),
                        ToPixelCount(*width), ToPixelCount(*height)};
}

// Compares only assets of the orientation just described, since the list may also hold those of
// the other one. Either side is enough to fail: a viewport of 300 by 200 refuses an image of 300
// by 180, provided kTolerance is below 20.
ErrorCode CheckPanViewport(const ImagePanOverlay& pan, Orientation orientation) {
  const TWRect& viewport = pan.viewportBounds[orientation];
  for (const OverlayAsset& asset : pan.GetAssets()) {
    const bool tooSmall = viewport.Width() - kTolerance > asset.width ||
                          viewport.Height() - kTolerance > asset.height;
    if (asset.orientation == orientation && tooSmall) return kPanSmallerThanViewportErr;
  }
  return kSuccess;
}

}  // namespace

ErrorCode ReadImageOverlay(ImageOverlay& image, const Appearance& appearance) {
  const ObjectPtr& description = appearance.description;
  BROD_TRY(ReadAssetList(image, appearance));
  appearance.Read(u"BackgroundColor", image.backgroundColor);
  appearance.Read(u"BackgroundAlpha", image.backgroundAlpha);
  appearance.Read(u"PDFBackgroundColor", image.pdfBackgroundColor);
  appearance.Read(u"PDFBackgroundAlpha", image.pdfBackgroundAlpha);
  ReadWord(description, u"HorizontalJustification", kHorizontalJustificationWords,
           image.horizontalJustification);
  ReadWord(description, u"VerticalJustification", kVerticalJustificationWords,
           image.verticalJustification);
  ReadWord(description, u"ScalingBehavior", kScalingBehaviorWords, image.scalingBehavior);
  // Without a usable thumbnail, the one that an earlier description gave for this orientation
  // stays.
  if (auto thumbnail = ReadThumbnail(GetDictValue(description, u"Thumbnail"))) {
    const std::optional<WideString> place = ReadPackagePlace(thumbnail->path);
    // By now the assets, colors and words are in the overlay, so a known overlay keeps them
    // although its description fails here.
    if (!place) return kInvalidArgumentErr;
    thumbnail->path = *place;
    image.thumbnails[appearance.orientation] = std::move(thumbnail);
  }
  return kSuccess;
}

ErrorCode ReadImagePanOverlay(ImagePanOverlay& pan, const Appearance& appearance) {
  pan.anchorPoint = GetDictPoint(appearance.description, u"AnchorPoint").value_or(TWPoint());
  const std::optional<TWRect> viewport = GetDictRect(appearance.description, u"ViewportBounds");
  // The viewport is required in each description, because the check at the end has nothing else to
  // measure the images against.
  if (!viewport) return kInvalidArgumentErr;
  pan.viewportBounds[appearance.orientation] = *viewport;
  // Both the viewport and the assets of this orientation must be stored before CheckPanViewport,
  // which reads them back from the overlay.
  BROD_TRY(ReadAssetList(pan, appearance));
  return CheckPanViewport(pan, appearance.orientation);
}

// Every key here is optional by itself: a landscape description that gives only "RotateX" changes
// that angle and keeps the portrait's limits and fields of view. The asset list comes last, and
// its result is the reader's.
ErrorCode ReadPanoramaOverlay(PanoramaOverlay& panorama, const Appearance& appearance) {
  appearance.Read(u"UpLimit", panorama.upLimit);
  appearance.Read(u"DownLimit", panorama.downLimit);
  appearance.Read(u"LeftLimit", panorama.leftLimit);
  appearance.Read(u"RightLimit", panorama.rightLimit);
  appearance.Read(u"RotateX", panorama.rotateX);
  appearance.Read(u"RotateY", panorama.rotateY);
  appearance.Read(u"InitialFOV", panorama.initialFOV);
  appearance.Read(u"MinimumFOV", panorama.minimumFOV);
  appearance.Read(u"MaximumFOV", panorama.maximumFOV);
  return ReadAssetList(panorama, appearance);
}

ErrorCode ReadThreeSixtyOverlay(ThreeSixtyViewerOverlay& viewer, const Appearance& appearance) {
  appearance.Read(u"IsClockwise", viewer.isClockwise);
  // Not a plain Read, because the field has 16 bits and the dictionary's number may have more: 3
  // stays 3, but 65537 is stored as 1.
  appearance.ReadLooping(viewer.looping);
  appearance.Read(u"AutoStart", viewer.autoStart);
  appearance.Read(u"AutoStartDelay", viewer.autoStartDelay);
  appearance.Read(u"TapEnabled", viewer.tapEnabled);
  appearance.Read(u"WipeEnabled", viewer.wipeEnabled);
  appearance.Read(u"CircularViewEnabled", viewer.circularViewEnabled);
  appearance.Read(u"AutoPlayStopAtLast", viewer.autoPlayStopAtLast);
  appearance.Read(u"FramesPerSecond", viewer.framesPerSecond);
  return ReadAssetList(viewer, appearance);
}

ErrorCode ReadScrollableContentOverlay(ScrollableContentOverlay& content,
                                       const Appearance& appearance) {
  // Waives the asset list, where the other readers here leave the options at their defaults.
  return ReadAssetList(content, appearance, {.listRequired = false});
}

}  // namespace brod
