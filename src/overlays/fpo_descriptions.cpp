/*
 * Fills the dictionary that describes an FPO item from the item's parameters. WriteFpoDescription
 * finds the writer for the kind, writes the identity, lets the writer add its own keys and files,
 * and last takes the date from the files in the result. Slideshow buttons go another way:
 * IsFpoSlideshowButton recognises them, and WriteFpoSlideshowButton can be called for several
 * items with one dictionary, which gathers their buttons. An error ends the work at once and
 * leaves what was already written.
 */
#include "overlays/fpo_descriptions.h"

#include <algorithm>
#include <tuple>

#include "overlays/fpo_references.h"
#include "overlays/overlay_words.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

// Supplies both the folder of the item's own file and its assets folder, so that the writers need
// to give only the reference.
ErrorCode WriteLocation(const FpoItem& item, WideView reference, const ObjectPtr& dictionary) {
  return SetAssetLocation(dictionary, reference, item.file.Parent(), item.assetsFolder);
}

// The entry joins the list only after its location is written, so a failure leaves no incomplete
// entry there. Slides and button images are passed with a URL alone and therefore get no "Tag".
ErrorCode AppendAsset(const FpoItem& item, const FpoAssetEntry& asset, WideView id,
                      const ObjectPtr& list) {
  const ObjectPtr entry = NewDictionaryObject();
  BROD_TRY(WriteLocation(item, asset.url, entry));
  SetDictString(entry, u"ID", id);
  if (!asset.tag.empty()) SetDictString(entry, u"Tag", asset.tag);
  list->Append(entry);
  return kSuccess;
}

ErrorCode WriteFpoAssetList(const FpoItem& item, const ObjectPtr& description) {
  const ObjectPtr list = NewArrayObject();
  for (const FpoAssetEntry& asset : item.params.assets) {
    // The base name of the URL serves as the ID here, while slides and button images bring their
    // own.
    BROD_TRY(AppendAsset(item, asset, KPath(asset.url).BaseName(), list));
  }
  description->Set(u"AssetList", list);
  return kSuccess;
}

void WriteIdentity(const FpoItem& item, const ObjectPtr& description) {
  SetDictString(description, u"Type", FindWord(kOverlayKindWords, item.params.kind));
  SetDictString(description, u"ID", item.params.id);
  description->Set(u"Bounds", NewRectArray(item.bounds));
}

void WriteAutoStart(const FPOOverlayParams& params, const ObjectPtr& description) {
  SetDictBool(description, u"AutoStart", params.autoStart);
  SetDictReal(description, u"AutoStartDelay", params.autoStartDelay);
}

ErrorCode WriteFpoAudio(const FpoItem& item, const ObjectPtr& description) {
  WriteAutoStart(item.params, description);
  BROD_TRY(WriteLocation(item, item.params.url, description));
  return WriteFpoAssetList(item, description);
}

// A video has one location on the description itself and no "AssetList"; audio and web views write
// both.
ErrorCode WriteFpoVideo(const FpoItem& item, const ObjectPtr& description) {
  SetDictBool(description, u"PlayInline", item.params.playInContext);
  WriteAutoStart(item.params, description);
  SetDictBool(description, u"ShowControlsByDefault", item.params.showControlsByDefault);
  return WriteLocation(item, item.params.url, description);
}

/// Numbers come first, in the order of their values; the text decides the rest.
bool CompareSlideshowIds(WideView a, WideView b) {
  // The tuple compares from left to right. The first part is false for a number, and false sorts
  // before true. Two texts both have an empty second part, so the third decides. Thus "10", "b",
  // "2", "a" become "2", "10", "a", "b", where plain text order would put "10" before "2".
  const auto rank = [](WideView id) {
    const std::optional<double> number = ParseReal(id);
    return std::tuple(!number, number, StripWhiteSpace(id));
  };
  return rank(a) < rank(b);
}

ErrorCode WriteFpoSlideshow(const FpoItem& item, const ObjectPtr& description) {
  const FPOOverlayParams& params = item.params;
  SetDictBool(description, u"DrawHighlight", params.drawHighlight);
  SetDictBool(description, u"CrossfadeImages", params.crossFadeImages);
  SetDictBool(description, u"DefaultSelected", params.defaultSelected);
  SetDictInt(description, u"SelectedHighlightColor",
             static_cast<std::int32_t>(params.selectedHighlightColor));

  // The item is const, so a copy is sorted. The sort is stable and keeps slides with equal targets
  // in their given order.
  std::vector<FpoSlideshowEntry> slides = params.slideshowEntries;
  std::ranges::stable_sort(slides, CompareSlideshowIds, &FpoSlideshowEntry::target);
  const ObjectPtr list = NewArrayObject();
  for (const FpoSlideshowEntry& slide : slides) {
    // The target that sorted the slide is also its asset ID; WriteFpoSlideshowButton writes the
    // same field of its entries as "TargetID".
    BROD_TRY(AppendAsset(item, {.url = slide.displayImage}, slide.target, list));
  }
  description->Set(u"AssetList", list);
  return kSuccess;
}

ErrorCode WriteFpoImagePan(const FpoItem& item, const ObjectPtr& description) {
  description->Set(u"ViewportBounds", NewRectArray(item.params.initialViewportBounds));
  description->Set(u"AnchorPoint", NewPointArray(item.params.anchorPoint));
  return WriteFpoAssetList(item, description);
}

ErrorCode WriteFpoPanorama(const FpoItem& item, const ObjectPtr& description) {
  const FPOOverlayParams& params = item.params;
  SetDictReal(description, u"UpLimit", params.upLimit);
  SetDictReal(description, u"DownLimit", params.downLimit);
  SetDictReal(description, u"LeftLimit", params.leftLimit);
  SetDictReal(description, u"RightLimit", params.rightLimit);
  SetDictReal(description, u"RotateX", params.rotX);
  SetDictReal(description, u"RotateY", params.rotY);
  SetDictReal(description, u"InitialFOV", params.fov);
  SetDictReal(description, u"MinimumFOV", params.fovMin);
  SetDictReal(description, u"MaximumFOV", params.fovMax);
  return WriteFpoAssetList(item, description);
}

ErrorCode WriteFpoWebView(const FpoItem& item, const ObjectPtr& description) {
  const FPOOverlayParams& params = item.params;
  WriteAutoStart(params, description);
  SetDictBool(description, u"UseTransparentBackground", params.useTransparentBackground);
  SetDictBool(description, u"UserInteractionEnabled", params.userInteractionEnabled);
  SetDictBool(description, u"ScaleContentToFit", params.scaleContentToFit);
  BROD_TRY(WriteFpoAssetList(item, description));
  return WriteLocation(item, params.url, description);
}

ErrorCode WriteFpoHyperlink(const FpoItem& item, const ObjectPtr& description) {
  const FPOOverlayParams& params = item.params;
  SetDictBool(description, u"RequireNavigationConfirmation", params.reqConfirmForNav);
  SetDictBool(description, u"OpenInApplication", params.openInApp);
  // The image is optional: it needs the flag, a name and an existing file in the assets folder,
  // and is otherwise left out without an error.
  if (params.drawDownState && !params.downStateURL.empty()) {
    const LXFile image = item.assetsFolder / params.downStateURL;
    if (image.IsFile()) SetDictFile(description, u"DownStateImage", image);
  }

  // A copy, because resolving the link rewrites it in place. It is stored as text, so it has no
  // part in the search for the newest file.
  WideString url = params.url;
  if (IsNavtoStackLink(url)) BROD_TRY(ResolveNavtoStackLink(item.file, url));
  SetDictString(description, u"URL", url);
  return kSuccess;
}

ErrorCode WriteFpo360(const FpoItem& item, const ObjectPtr& description) {
  const FPOOverlayParams& params = item.params;
  SetDictInt(description, u"Looping", params.loopCount);
  WriteAutoStart(params, description);
  SetDictBool(description, u"IsClockwise", params.isClockwise);
  SetDictBool(description, u"TapEnabled", params.tapEnabled);
  SetDictBool(description, u"WipeEnabled", params.swipeEnabled);
  SetDictBool(description, u"CircularViewEnabled", params.circularViewEnabled);
  SetDictReal(description, u"FramesPerSecond", params.framesPerSecond);
  return WriteFpoAssetList(item, description);
}

struct Writer {
  OverlayKind kind;
  ErrorCode (*write)(const FpoItem& item, const ObjectPtr& description);
};

// A kind without a row here is answered with kUnsupportedPlaceholderErr. A new row also needs the
// kind's word in kOverlayKindWords, which WriteIdentity looks up.
constexpr Writer kWriters[] = {
    {OverlayKind::kAudio, WriteFpoAudio},         {OverlayKind::kVideo, WriteFpoVideo},
    {OverlayKind::kSlideshow, WriteFpoSlideshow}, {OverlayKind::kImagePan, WriteFpoImagePan},
    {OverlayKind::kPanorama, WriteFpoPanorama},   {OverlayKind::kWebView, WriteFpoWebView},
    {OverlayKind::kHyperlink, WriteFpoHyperlink}, {OverlayKind::kThreeSixty, WriteFpo360},
};

/// The modification time of the newest file anywhere in `value`; not valid when there is none.
LXTime NewestFileTime(const ObjectPtr& value) {
  // A value that is not a file starts from the time of an empty LXFile. That time has to compare
  // below real ones, or std::max would pick it. The two loops then go down through dictionaries
  // and arrays, so a file inside an entry of "AssetList" counts as well.
  LXTime newest = value->GetFile().value_or(LXFile()).ModificationTime();
  for (const WideString& key : value->GetKeys()) {
    newest = std::max(newest, NewestFileTime(value->Get(key)));
  }
  for (const ObjectPtr& element : GetArrayElements(value)) {
    newest = std::max(newest, NewestFileTime(element));
  }
  return newest;
}

}  // namespace

ErrorCode WriteFpoDescription(const FpoItem& item, const ObjectPtr& description) {
  const Writer* writer = std::ranges::find(kWriters, item.params.kind, &Writer::kind);
  // The kind is checked before anything is written, so an unsupported item leaves the description
  // as it was.
  if (writer == std::end(kWriters)) return kUnsupportedPlaceholderErr;

  SetDictString(description, u"parentPath", item.file.Parent().Path());
  WriteIdentity(item, description);
  BROD_TRY(writer->write(item, description));
  // This has to come after the writer, whose files it looks for. When there are none, as for a
  // hyperlink without a down-state image, the current time stands in.
  const LXTime newest = NewestFileTime(description);
  SetDictDate(description, u"LastUpdated", newest.IsValid() ? newest : LXTime::CurrentTime());
  return kSuccess;
}

// One entry with a thumbnail is enough to make the whole item a button.
bool IsFpoSlideshowButton(const FPOOverlayParams& params) {
  const auto isButton = [](const FpoSlideshowEntry& entry) { return !entry.thumbImage.empty(); };
  return params.kind == OverlayKind::kSlideshow &&
         std::ranges::any_of(params.slideshowEntries, isButton);
}

ErrorCode WriteFpoSlideshowButton(const FpoItem& item, const ObjectPtr& description) {
  // A missing "ButtonList" marks the first item for this dictionary, which gives the type, ID and
  // bounds of the whole. Both lists are created together, so later items find "AssetList" too and
  // only append.
  if (!description->Get(u"ButtonList")) {
    WriteIdentity(item, description);
    SetDictString(description, u"Role", u"Button");
    description->Set(u"AssetList", NewArrayObject());
    description->Set(u"ButtonList", NewArrayObject());
  }

  const ObjectPtr assets = description->Get(u"AssetList");
  for (const FpoSlideshowEntry& entry : item.params.slideshowEntries) {
    // Each entry yields a button, even without images. The images go into the shared asset list
    // and the button names them by ID, so an entry with both adds two assets and one button.
    const ObjectPtr button = NewDictionaryObject();
    SetDictString(button, u"TargetID", entry.target);
    if (!entry.thumbImage.empty()) {
      BROD_TRY(AppendAsset(item, {.url = entry.thumbImage}, entry.thumbImageId, assets));
      SetDictString(button, u"ThumbnailID", entry.thumbImageId);
    }
    if (!entry.selectImage.empty()) {
      BROD_TRY(AppendAsset(item, {.url = entry.selectImage}, entry.selectImageId, assets));
      SetDictString(button, u"SelectedID", entry.selectImageId);
    }
    // These are the bounds of the current item, shared by its buttons, while the description keeps
    // those of the first item.
    button->Set(u"Bounds", NewRectArray(item.bounds));
    description->Get(u"ButtonList")->Append(button);
  }
  return kSuccess;
}

}  // namespace brod
