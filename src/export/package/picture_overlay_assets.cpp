/*
 * Turns picture overlays (image, image pan, panorama, 360 and slideshow) into the XML that a
 * viewer reads. A `WriteData` takes its values from `overlay_` and writes them straight to the
 * stream in a set order, with the assets placed by `WriteOverlayAssets`. The image overlay also
 * has PDF thumbnails, which it both lists in the XML and hands to a `PackagerOutput`, so the two
 * methods must agree on file and path. The helpers in front write an image's styling and a
 * slideshow's buttons.
 */
#include <algorithm>
#include <cmath>

#include "export/package/overlay_assets.h"
#include "export/package/overlay_elements.h"
#include "export/package/package_paths.h"
#include "shared/word_table.h"
#include "shared/xml_element_scope.h"

namespace brod {
namespace {

// An image's styling is written only where it differs from what a viewer assumes, which is why
// these tables lack the middle values.

constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kWhite = 0xFFFFFF;
// The ends of the alpha range serve twice: as the values that `WriteStyling` leaves out, and as
// the limits near which `AlphaText` gives a whole number.
constexpr double kTransparent = 0;
constexpr double kOpaque = 1;

constexpr Word<HorizontalJustification> kHorizontalWords[] = {
    {u"left", HorizontalJustification::kLeft}, {u"right", HorizontalJustification::kRight}};
constexpr Word<VerticalJustification> kVerticalWords[] = {
    {u"top", VerticalJustification::kTop}, {u"bottom", VerticalJustification::kBottom}};
constexpr Word<ScalingBehavior> kScalingWords[] = {
    {u"isomorphic", ScalingBehavior::kIsomorphic},
    {u"anisomorphic", ScalingBehavior::kAnisomorphic}};

// Rounding noise at either end must not show, so a value within `kTolerance` of 0 or 1, or beyond
// it, becomes exactly "0" or "1". Something like 0.5 goes through `FixedRealText`.
WideString AlphaText(double alpha) {
  if (alpha <= kTransparent + kTolerance) return u"0";
  return alpha >= kOpaque - kTolerance ? u"1" : FixedRealText(alpha);
}

// Compares with a tolerance, since an alpha that was computed may miss the assumed value by a hair
// and would then be written for nothing.
void WriteAlphaUnless(IXMLOutStream& xml, WideView name, double alpha, double assumed) {
  if (std::abs(alpha - assumed) >= kTolerance) WriteTextElement(xml, name, AlphaText(alpha));
}

void WriteColorUnless(IXMLOutStream& xml, WideView name, std::int32_t color, std::int32_t assumed) {
  if (color != assumed) WriteColorElement(xml, name, color);
}

// The assumed values differ between the two backgrounds: black and transparent for the plain one,
// white and opaque for the PDF one. A black background with alpha 0.5 therefore gets a
// `backgroundAlpha` but no `backgroundColor`, while a PDF background with alpha 0.5 and white gets
// only `pdfBackgroundAlpha`.
void WriteStyling(IXMLOutStream& xml, const ImageOverlay& image) {
  WriteColorUnless(xml, u"backgroundColor", image.backgroundColor, kBlack);
  WriteAlphaUnless(xml, u"backgroundAlpha", image.backgroundAlpha, kTransparent);
  WriteTextElement(xml, u"horizontalJustification",
                   FindWord(kHorizontalWords, image.horizontalJustification));
  WriteTextElement(xml, u"verticalJustification",
                   FindWord(kVerticalWords, image.verticalJustification));
  WriteColorUnless(xml, u"pdfBackgroundColor", image.pdfBackgroundColor, kWhite);
  WriteAlphaUnless(xml, u"pdfBackgroundAlpha", image.pdfBackgroundAlpha, kOpaque);
  WriteTextElement(xml, u"scalingBehavior", FindWord(kScalingWords, image.scalingBehavior));
}

// The button's own bounds are not written as they stand but are first made relative to the
// slideshow.
void WriteSlideshowButton(IXMLOutStream& xml, const SlideshowOverlay& slideshow,
                          const SlideshowOverlayButton& button) {
  const XmlElementScope element(xml, u"button",
                                {{u"targetID", button.targetID},
                                 {u"defaultID", button.thumbnailID},
                                 {u"selectedID", button.selectedID},
                                 {u"stopEnabled", BooleanText(button.stopEnabled)}});
  WriteRoundedBounds(xml, u"bounds", GetSlideshowButtonRelativeBounds(button, slideshow));
}

/// In the order of the slides that they show; those that show none come last.
void WriteSlideshowButtons(IXMLOutStream& xml, const SlideshowOverlay& slideshow,
                           std::vector<SlideshowOverlayButton> buttons) {
  // The keys are views of the slides' ids, so those strings must outlive the map.
  std::map<WideView, std::size_t> places;
  // The size is read before the insertion, so it is the next free place. A repeated id is not
  // inserted and uses up no place: slides a, b, a, c give a 0, b 1 and c 2.
  for (const OverlayAsset& slide : slideshow.GetAssets()) places.emplace(slide.id, places.size());
  // A target without a slide gets the size of the map, which is larger than any place in it. With
  // slides a, b and buttons for b, x, a the result is a, b, x. The sort is stable, so buttons for
  // the same slide keep their given order. `buttons` is a copy, and the overlay's own order stays
  // as it was.
  std::ranges::stable_sort(buttons, {}, [&](const SlideshowOverlayButton& button) {
    const auto place = places.find(button.targetID);
    return place != places.end() ? place->second : places.size();
  });
  const XmlElementScope element(xml, u"buttons");
  for (const SlideshowOverlayButton& button : buttons) WriteSlideshowButton(xml, slideshow, button);
}

}  // namespace

// Styling comes before the assets, and the thumbnails follow them, portrait and landscape each
// with an element of its own when there is one.
void ImageOverlayAsset::WriteData(IXMLOutStream& xml) const {
  if (HasStyling()) WriteStyling(xml, overlay_);
  WriteOverlayAssets(xml);
  for (const Orientation orientation : kOrientations) WritePdfThumbnail(xml, orientation);
  WriteAltText(xml);
}

// Styling needs format 23 or later and assets that are PDFs without exception: one raster image
// among them is enough to drop it. The check for an empty list is needed because `all_of` is true
// for no elements.
bool ImageOverlayAsset::HasStyling() const {
  const std::vector<OverlayAsset>& assets = overlay_.GetAssets();
  return FormatVersion() >= kFormatVersion23 && !assets.empty() &&
         std::ranges::all_of(assets, &OverlayAsset::isPdf);
}

// A thumbnail whose file is gone gets no element, so the XML does not point at something that
// cannot be packaged. The file and path used here must stay the ones that `CollectResources`
// passes on.
void ImageOverlayAsset::WritePdfThumbnail(IXMLOutStream& xml, Orientation orientation) const {
  const std::optional<ImageThumbnail>& thumbnail = overlay_.thumbnails[orientation];
  if (!thumbnail || !thumbnail->file.Exists()) return;
  XMLAttributes attributes{{u"id", thumbnail->id}};
  AddSizeAttributes(attributes, {thumbnail->width, thumbnail->height});
  AddLandscapeAttribute(attributes, orientation);
  xml.WriteTextElement(u"pdfThumbnail",
                       MakeOverlayResourcePath(thumbnail->file, FormatVersion(), thumbnail->path),
                       attributes);
}

// Adds the PDF thumbnails to what the base class collects. The first failure ends the work and is
// returned, with the files added before it left in the output.
ErrorCode ImageOverlayAsset::CollectResources(PackagerOutput& output) const {
  BROD_TRY(OverlayAssetFor::CollectResources(output));
  for (const Orientation orientation : kOrientations) {
    if (const auto& thumbnail = overlay_.thumbnails[orientation]) {
      BROD_TRY(AddOverlayResource(output, thumbnail->file, zql::Compression::kDeflated,
                                  thumbnail->path));
    }
  }
  return kSuccess;
}

void ImagePanOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteOverlayAssets(xml);
  {
    // The inner block closes `anchorPoint` before `initialViewport` is opened; without it the
    // viewport would be nested in the anchor.
    const XmlElementScope anchor(xml, u"anchorPoint");
    WritePointElement(xml, overlay_.anchorPoint);
  }
  const bool isLegacy = IsLegacyFormat(Context());
  XMLAttributes attributes;
  // The newer format holds one viewport, that of the main orientation, as attributes. The legacy
  // format leaves the attributes empty and holds a child element of bounds for each orientation
  // instead.
  if (!isLegacy) {
    AddRectAttributes(attributes, Rounded(overlay_.viewportBounds[Context().MainOrientation()]));
  }
  const XmlElementScope viewport(xml, u"initialViewport", attributes);
  if (isLegacy) {
    for (const Orientation orientation : kOrientations) {
      WriteRoundedBounds(xml, BoundsElementName(orientation), overlay_.viewportBounds[orientation]);
    }
  }
  WriteAltText(xml);
}

// Asks for the assets by ID, not in the default order that the image overlays use. The limits and
// angles are passed on without a comparison with assumed values, unlike an image's styling.
void PanoramaOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteOverlayAssets(xml, AssetOrder::kByID);
  WriteRealElement(xml, u"upLimit", overlay_.upLimit);
  WriteRealElement(xml, u"downLimit", overlay_.downLimit);
  WriteRealElement(xml, u"leftLimit", overlay_.leftLimit);
  WriteRealElement(xml, u"rightLimit", overlay_.rightLimit);
  WriteRealElement(xml, u"rotX", overlay_.rotateX);
  WriteRealElement(xml, u"rotY", overlay_.rotateY);
  WriteRealElement(xml, u"fov", overlay_.initialFOV);
  WriteRealElement(xml, u"fovMin", overlay_.minimumFOV);
  WriteRealElement(xml, u"fovMax", overlay_.maximumFOV);
  WriteBooleanElement(xml, u"rfov", overlay_.fieldOfViewFlag);
  WriteAltText(xml);
}

// The direction is an attribute, so it is absent from the elements that `WriteData` writes.
XMLAttributes ThreeSixtyOverlayAsset::DataAttributes() const {
  return {{u"clockwise", BooleanText(overlay_.isClockwise)}};
}

// The settings come before the assets here, the reverse of the panorama. The field `wipeEnabled`
// appears in the XML as `swipeEnabled`.
void ThreeSixtyOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteIntegerElement(xml, u"loopCount", overlay_.looping);
  WriteAutoStart(xml, overlay_.autoStart, overlay_.autoStartDelay);
  WriteBooleanElement(xml, u"tapEnabled", overlay_.tapEnabled);
  WriteBooleanElement(xml, u"swipeEnabled", overlay_.wipeEnabled);
  WriteBooleanElement(xml, u"circularViewEnabled", overlay_.circularViewEnabled);
  WriteBooleanElement(xml, u"autoPlayStopAtLast", overlay_.autoPlayStopAtLast);
  WriteRealElement(xml, u"framesPerSecond", overlay_.framesPerSecond);
  WriteOverlayAssets(xml, AssetOrder::kByID);
  WriteAltText(xml);
}

// The fields `wipeEnabled` and `wipeStop` go out as `swipeEnabled` and `swipeStop`; the XML names
// are what a reader of the format looks for. The layouts come after the assets, whose ids the
// buttons in them refer to.
void SlideshowOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteBooleanElement(xml, u"drawHighlight", overlay_.drawHighlight);
  WriteIntegerElement(xml, u"selectedHighlight", overlay_.selectedHighlightColor);
  WriteBooleanElement(xml, u"crossFadeImages", overlay_.crossfadeImages);
  WriteRealElement(xml, u"crossFadeImagesDelay", overlay_.crossfadeImagesDelay);
  WriteBooleanElement(xml, u"defaultSelected", overlay_.defaultSelected);
  WriteAutoStart(xml, overlay_.autoStart, overlay_.autoStartDelay);
  WriteRealElement(xml, u"autoTransitionDuration", overlay_.autoTransitionDuration);
  WriteIntegerElement(xml, u"loopCount", overlay_.looping);
  WriteBooleanElement(xml, u"reverseImageOrder", overlay_.reverseImageOrder);
  WriteBooleanElement(xml, u"tapEnabled", overlay_.tapEnabled);
  WriteBooleanElement(xml, u"swipeEnabled", overlay_.wipeEnabled);
  WriteBooleanElement(xml, u"swipeStop", overlay_.wipeStop);
  WriteBooleanElement(xml, u"autoPlayStopAtLast", overlay_.autoPlayStopAtLast);
  WriteOverlayAssets(xml);
  for (const Orientation orientation : kOrientations) WriteLayout(xml, orientation);
  WriteAltText(xml);
}

// An orientation with an empty display area has no layout at all, so its buttons are left out too.
void SlideshowOverlayAsset::WriteLayout(IXMLOutStream& xml, Orientation orientation) const {
  const TWRect display = GetSlideshowDisplayBoundsRelative(overlay_, orientation);
  if (display.IsEmpty()) return;
  const XmlElementScope layout(
      xml, orientation == Orientation::kPortrait ? u"portraitLayout" : u"landscapeLayout");
  WriteRoundedBounds(xml, u"displayBounds", display);
  WriteSlideshowButtons(xml, overlay_, overlay_.buttons[orientation]);
}

}  // namespace brod
