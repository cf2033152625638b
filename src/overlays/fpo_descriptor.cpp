/*
 * Turns the XML descriptor of a placeholder into an `FPOOverlayParams`. `ParseFpoDescriptor`
 * checks the root element, settles the kind from the type and some telltale children, and hands
 * the element to the one reader in `kReaders` for that kind. The readers go through the `Read`
 * overloads, one for each field type, so a field without a usable element keeps the value it had,
 * which is at first the default in the struct. Lists are appended to and never cleared here.
 */
#include "overlays/fpo_descriptor.h"

#include <algorithm>
#include <limits>

#include "shared/word_table.h"
#include "shared/xml_reading.h"

namespace brod {
namespace {

// A type must match one of these words to get a kind. Any other word ends as `kNone`, which
// `ParseFpoDescriptor` still accepts, leaving it to the caller to turn the placeholder down.
constexpr Word<OverlayKind> kTypeWords[] = {
    {u"audio", OverlayKind::kAudio},       {u"audio_dep", OverlayKind::kLegacyAudio},
    {u"video", OverlayKind::kVideo},       {u"slideshow", OverlayKind::kSlideshow},
    {u"imagepan", OverlayKind::kImagePan}, {u"panorama", OverlayKind::kPanorama},
    {u"webview", OverlayKind::kWebView},   {u"hyperlink", OverlayKind::kHyperlink},
    {u"360", OverlayKind::kThreeSixty},
};

// Ties a role and state to the field that takes the skin's URL. The member pointer lets one loop
// in `ReadLegacyAudio` fill four different fields.
struct Skin {
  WideView role;
  WideView state;
  WideString FPOOverlayParams::*url;
};

constexpr Skin kSkins[] = {
    {u"play", u"normal", &FPOOverlayParams::skinPlayNormal},
    {u"play", u"down", &FPOOverlayParams::skinPlayDown},
    {u"pause", u"normal", &FPOOverlayParams::skinPauseNormal},
    {u"pause", u"down", &FPOOverlayParams::skinPauseDown},
};

// Each leaves `field` alone when the child is missing or does not convert.

void Read(const XMLNode& element, WideView tag, bool& field) {
  field = GetChildBool(element, tag).value_or(field);
}

void Read(const XMLNode& element, WideView tag, double& field) {
  field = GetChildReal(element, tag).value_or(field);
}

void Read(const XMLNode& element, WideView tag, WideString& field) {
  field = GetChildText(element, tag).value_or(field);
}

// The numbers are attributes of a "rectangle" element inside the named child, not of the child
// itself. If either level is missing, `field` stays as it is.
void Read(const XMLNode& element, WideView tag, TWRect& field) {
  const XMLNode* child = FindChildElement(element, tag);
  const XMLNode* rectangle = child ? FindChildElement(*child, u"rectangle") : nullptr;
  if (rectangle) field = GetRectAttributes(*rectangle).value_or(field);
}

void Read(const XMLNode& element, WideView tag, TWPoint& field) {
  const XMLNode* child = FindChildElement(element, tag);
  const XMLNode* point = child ? FindChildElement(*child, u"point") : nullptr;
  if (point) field = GetPointAttributes(*point).value_or(field);
}

void Read(const XMLNode& element, WideView tag, std::int16_t& field) {
  using Limits = std::numeric_limits<std::int16_t>;
  if (const std::optional<double> number = GetChildReal(element, tag)) {
    // Clamping comes before the cast because converting a double that is out of range for the
    // integer is undefined. A `loopCount` of 40000 is stored as 32767, and the cast drops a
    // fraction, so 2.9 becomes 2.
    field = static_cast<std::int16_t>(std::clamp<double>(*number, Limits::min(), Limits::max()));
  }
}

// A missing attribute and an empty one look the same to callers. `ParseFpoDescriptor` relies on
// this to reject both with one test.
WideString Attribute(const XMLNode& element, WideView name) {
  return GetAttributeValue(element, name).value_or(u"");
}

XmlElements ListEntries(const XMLNode& root, WideView listTag, WideView entryTag) {
  return FindChildElementsInList(FindChildElements(root, listTag), entryTag);
}

// Both list forms end up in `assets`, those of "assetList" first, whatever their order in the XML.
// An "image" entry holds its URL as its own text and has no tag.
void ReadAssetLists(const XMLNode& root, FPOOverlayParams& params) {
  for (const XMLNode* asset : ListEntries(root, u"assetList", u"asset")) {
    params.assets.push_back(
        {GetChildText(*asset, u"url").value_or(u""), Attribute(*asset, u"tag")});
  }
  for (const XMLNode* image : ListEntries(root, u"imageList", u"image")) {
    params.assets.push_back({.url = GetNodeText(*image)});
  }
}

void ReadAutoStart(const XMLNode& root, FPOOverlayParams& params) {
  Read(root, u"autoStart", params.autoStart);
  Read(root, u"autoStartDelay", params.autoStartDelay);
}

void ReadAudio(const XMLNode& root, FPOOverlayParams& params) {
  ReadAssetLists(root, params);
  Read(root, u"audioUrl", params.url);
  ReadAutoStart(root, params);
}

void ReadLegacyAudio(const XMLNode& root, FPOOverlayParams& params) {
  Read(root, u"url", params.url);
  for (const XMLNode* element : ListEntries(root, u"skins", u"skin")) {
    // A skin with role "pause" and state "down" matches the last row and sets `skinPauseDown`. One
    // that matches no row is ignored, and of two with the same role and state the later URL wins.
    for (const auto& [role, state, url] : kSkins) {
      if (Attribute(*element, u"role") == role && Attribute(*element, u"state") == state) {
        Read(*element, u"url", params.*url);
      }
    }
  }
  Read(root, u"progressbar", params.progressBarBounds);
}

void ReadVideo(const XMLNode& root, FPOOverlayParams& params) {
  Read(root, u"url", params.url);
  Read(root, u"playInContext", params.playInContext);
  ReadAutoStart(root, params);
  Read(root, u"showControlsByDefault", params.showControlsByDefault);
}

// `target` is the ID of the slide that the button shows, the same field in which `ReadSlideshow`
// keeps a slide's own ID. `displayImage` stays empty, which tells a button from a slide.
FpoSlideshowEntry ReadSlideshowButton(const XMLNode& root) {
  FpoSlideshowEntry button;
  Read(root, u"displayAsset", button.target);
  if (const XMLNode* image = FindChildElement(root, u"thumbImage")) {
    button.thumbImage = GetNodeText(*image);
    button.thumbImageId = Attribute(*image, u"id");
  }
  if (const XMLNode* image = FindChildElement(root, u"selectImage")) {
    button.selectImage = GetNodeText(*image);
    button.selectImageId = Attribute(*image, u"id");
  }
  return button;
}

void ReadSlideshow(const XMLNode& root, FPOOverlayParams& params) {
  // A missing role counts as "display", the slideshow itself, with one entry for each slide. Any
  // other role makes the descriptor a single button, so exactly one entry is added.
  if (const auto role = GetChildText(root, u"role"); role && *role != u"display") {
    params.slideshowEntries.push_back(ReadSlideshowButton(root));
  } else {
    for (const XMLNode* slide : ListEntries(root, u"slideshowImages", u"slideshowImage")) {
      // Filled by position: the first two members of `FpoSlideshowEntry` must remain `target` and
      // `displayImage`, or the values land in the wrong fields.
      params.slideshowEntries.push_back(
          {Attribute(*slide, u"id"), GetChildText(*slide, u"displayImage").value_or(u"")});
    }
  }
  Read(root, u"crossFadeImages", params.crossFadeImages);
  Read(root, u"defaultSelected", params.defaultSelected);
  Read(root, u"drawHighlight", params.drawHighlight);
  params.selectedHighlightColor =
      GetChildHexInt(root, u"selectedHighlightColor").value_or(params.selectedHighlightColor);
}

void ReadImagePan(const XMLNode& root, FPOOverlayParams& params) {
  ReadAssetLists(root, params);
  Read(root, u"initialViewportBounds", params.initialViewportBounds);
  Read(root, u"anchorPoint", params.anchorPoint);
}

void ReadPanorama(const XMLNode& root, FPOOverlayParams& params) {
  ReadAssetLists(root, params);
  Read(root, u"upLimit", params.upLimit);
  Read(root, u"downLimit", params.downLimit);
  Read(root, u"leftLimit", params.leftLimit);
  Read(root, u"rightLimit", params.rightLimit);
  Read(root, u"rotX", params.rotX);
  Read(root, u"rotY", params.rotY);
  Read(root, u"fov", params.fov);
  Read(root, u"fovMin", params.fovMin);
  Read(root, u"fovMax", params.fovMax);
}

void ReadWebView(const XMLNode& root, FPOOverlayParams& params) {
  ReadAssetLists(root, params);
  Read(root, u"url", params.url);
  ReadAutoStart(root, params);
  Read(root, u"useTransparentBackground", params.useTransparentBackground);
  Read(root, u"userInteractionEnabled", params.userInteractionEnabled);
  Read(root, u"scaleContentToFit", params.scaleContentToFit);
}

void ReadHyperlink(const XMLNode& root, FPOOverlayParams& params) {
  Read(root, u"url", params.url);
  Read(root, u"downStateURL", params.downStateURL);
  Read(root, u"drawDownState", params.drawDownState);
  Read(root, u"reqConfirmForNav", params.reqConfirmForNav);
  Read(root, u"openInApp", params.openInApp);
}

void ReadThreeSixty(const XMLNode& root, FPOOverlayParams& params) {
  ReadAssetLists(root, params);
  Read(root, u"isClockwise", params.isClockwise);
  Read(root, u"loopCount", params.loopCount);
  ReadAutoStart(root, params);
  Read(root, u"tapEnabled", params.tapEnabled);
  Read(root, u"swipeEnabled", params.swipeEnabled);
  Read(root, u"circularViewEnabled", params.circularViewEnabled);
  Read(root, u"framesPerSecond", params.framesPerSecond);
}

// A kind without a row, such as `kNone`, gets no reader, so only its kind and ID are set. A new
// kind needs a row here as well as a word in `kTypeWords`.
constexpr std::pair<OverlayKind, void (*)(const XMLNode&, FPOOverlayParams&)> kReaders[] = {
    {OverlayKind::kAudio, ReadAudio},           {OverlayKind::kLegacyAudio, ReadLegacyAudio},
    {OverlayKind::kVideo, ReadVideo},           {OverlayKind::kSlideshow, ReadSlideshow},
    {OverlayKind::kImagePan, ReadImagePan},     {OverlayKind::kPanorama, ReadPanorama},
    {OverlayKind::kWebView, ReadWebView},       {OverlayKind::kHyperlink, ReadHyperlink},
    {OverlayKind::kThreeSixty, ReadThreeSixty},
};

// The type alone does not settle audio: "audio" with a "skins" or "progressbar" child is legacy
// audio too. The difference matters to the readers, as `ReadLegacyAudio` takes the address from
// "url" and `ReadAudio` from "audioUrl".
OverlayKind FpoTypeToKind(const XMLNode& root) {
  const auto kind = FindValue(kTypeWords, Attribute(root, u"type")).value_or(OverlayKind::kNone);
  const bool hasSkins = HasChildElement(root, u"skins") || HasChildElement(root, u"progressbar");
  return kind == OverlayKind::kAudio && hasSkins ? OverlayKind::kLegacyAudio : kind;
}

}  // namespace

bool ParseFpoDescriptor(const XMLNode& root, FPOOverlayParams& params) {
  const WideString id = Attribute(root, u"id");
  // All checks come before the first write, so a refused element leaves `params` untouched.
  // `ReadSwfTags` depends on that, as it passes the same `params` for each descriptor in a file.
  if (root.name != u"fpo" || id.empty() || Attribute(root, u"type").empty()) return false;

  // The kind has to be set before the loop, which picks the reader by it.
  params.kind = FpoTypeToKind(root);
  params.id = id;
  for (const auto& [kind, read] : kReaders) {
    if (kind == params.kind) read(root, params);
  }
  return true;
}

}  // namespace brod
