/*
 * Writes the data of audio, video, web view, hyperlink and ad overlays, and adds the media files
 * behind them to the package. WriteData refers to files by path and CollectResources adds them, so
 * the two must arrive at the same path for a file; both go through the same helpers for that,
 * WebContentPaths for web views and the base class's overlay resource paths for the others.
 * Elements that came with a later format are written only from the minimum version that their
 * property descriptor gives.
 */
#include "export/package/overlay_assets.h"
#include "export/package/overlay_elements.h"
#include "export/package/package_paths.h"
#include "overlays/property_descriptors.h"

namespace brod {
namespace {

using enum zql::Compression;

// Empty items are dropped, so doubled, leading or trailing separators add nothing: "a,,b," gives
// "a" and "b".
std::vector<WideString> ItemsOf(WideView list, char16_t separator) {
  std::vector<WideString> items = Split(list, separator);
  std::erase(items, WideString());
  return items;
}

struct SlotSize {
  std::int32_t width;
  std::int32_t height;
};

// "300x250" gives 300 by 250. Parts after the second are ignored, so "300x250x2" gives the same.
// The separator is a lower-case x only: "300X250" is a single part and gives no size, as does a
// side that ParseInteger cannot read.
std::optional<SlotSize> ParseSlotSize(WideView text) {
  const std::vector<WideString> sides = ItemsOf(text, u'x');
  if (sides.size() < 2) return std::nullopt;
  const auto width = ParseInteger(sides[0]);
  const auto height = ParseInteger(sides[1]);
  return width && height ? std::optional(SlotSize{*width, *height}) : std::nullopt;
}

void WriteKeywords(IXMLOutStream& xml, WideView name, WideView list) {
  for (const WideString& keyword : ItemsOf(list, u',')) {
    xml.WriteEmptyElement(name, {{u"id", keyword}});
  }
}

void WriteKeyValuePairs(IXMLOutStream& xml, WideView list) {
  for (const WideString& pair : ItemsOf(list, u',')) {
    const std::size_t colon = pair.find(u':');
    // Skips a pair without a colon or without a key. Only the first colon separates: "a:b:c" gives
    // the id "a" and the value "b:c", and "a:" gives an empty value.
    if (colon == 0 || colon == WideString::npos) continue;
    xml.WriteEmptyElement(u"keyValuePair",
                          {{u"id", pair.substr(0, colon)}, {u"value", pair.substr(colon + 1)}});
  }
}

}  // namespace

void AudioOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteOverlayAssets(xml, AssetOrder::kByID);
  // Gives the path in the package if the file exists, and the overlay's URL otherwise.
  WriteTextElement(xml, u"audioUrl", ResourceLocation(overlay_.media.file, overlay_.media.url));
  if (FormatVersion() >= property::kContinuePlayingInBackground.minimumVersion) {
    WriteBooleanElement(xml, u"continuePlayingInBackground", overlay_.continuePlayingInBackground);
  }
  WriteAutoStart(xml, overlay_.autoStart, overlay_.autoStartDelay);
  WriteAltText(xml);
}

// The base class adds the assets that WriteOverlayAssets refers to. The sound itself is then added
// without compression, unlike those assets, which are deflated.
ErrorCode AudioOverlayAsset::CollectResources(PackagerOutput& output) const {
  BROD_TRY(OverlayAssetFor::CollectResources(output));
  return AddOverlayResource(output, overlay_.media.file, kStored);
}

void VideoOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteTextElement(xml, u"videoUrl", ResourceLocation(overlay_.media.file, overlay_.media.url));
  WriteBooleanElement(xml, u"playInContext", overlay_.playInline);
  WriteBooleanElement(xml, u"showControlsByDefault", overlay_.showControlsByDefault);
  if (FormatVersion() >= property::kAllowPause.minimumVersion) {
    WriteBooleanElement(xml, u"allowPause", overlay_.allowPause);
  }
  if (FormatVersion() >= property::kHideWhenFinishedPlaying.minimumVersion) {
    WriteBooleanElement(xml, u"hideWhenFinishedPlaying", overlay_.hideWhenFinishedPlaying);
  }
  WriteAutoStart(xml, overlay_.autoStart, overlay_.autoStartDelay);
  WriteAltText(xml);
  WriteAssetAlternates(xml);
}

// WriteData lists no single assets for a video, and this does not call the base class to add them.
// Each rendition passes its own path, while the main file passes none, to match ResourceLocation
// in WriteData.
ErrorCode VideoOverlayAsset::CollectResources(PackagerOutput& output) const {
  BROD_TRY(AddOverlayResource(output, overlay_.media.file, kStored));
  for (const auto& [resolution, rendition] : overlay_.renditions) {
    BROD_TRY(AddOverlayResource(output, rendition.file, kStored, rendition.path));
  }
  return kSuccess;
}

void WebViewOverlayAsset::WriteData(IXMLOutStream& xml) const {
  // Binds by position, so `url` has to stay the first member of the media and `file` the second.
  const auto& [url, file] = overlay_.media;
  WriteTextElement(xml, u"webViewUrl",
                   file.Exists() ? WebContentPaths(file, FormatVersion()).StartPage() : url);
  WriteBooleanElement(xml, u"useTransparentBackground", overlay_.useTransparentBackground);
  WriteBooleanElement(xml, u"userInteractionEnabled", overlay_.userInteractionEnabled);
  WriteBooleanElement(xml, u"scaleContentToFit", overlay_.scaleContentToFit);
  WriteAutoStart(xml, overlay_.autoStart, overlay_.autoStartDelay);
  if (FormatVersion() >= property::kIsTrustedContent.minimumVersion) {
    WriteBooleanElement(xml, u"isTrustedContent", overlay_.isTrustedContent);
  }
  WriteAltText(xml);
}

// A web view without an existing start page shows a URL and has nothing to add. Otherwise the
// paths are worked out from the same start page and format version as in WriteData, so that
// webViewUrl names the page added here.
ErrorCode WebViewOverlayAsset::CollectResources(PackagerOutput& output) const {
  const LXFile& startPage = overlay_.media.file;
  if (!startPage.Exists()) return kSuccess;
  const WebContentPaths paths(startPage, FormatVersion());
  for (const OverlayAsset& asset : overlay_.GetAssets()) {
    BROD_TRY(output.AddFile(asset.file, paths.PathOf(asset.file)));
  }
  return output.AddFile(startPage, paths.StartPage());
}

void HyperlinkOverlayAsset::WriteData(IXMLOutStream& xml) const {
  WriteTextElement(xml, u"url", overlay_.url);
  WriteBooleanElement(xml, u"reqNavConfirm", overlay_.requireNavigationConfirmation);
  WriteTextElement(xml, u"upStateURL", ResourceLocation(overlay_.upStateImage));
  WriteTextElement(xml, u"downStateURL", ResourceLocation(overlay_.downStateImage));
  WriteBooleanElement(xml, u"openInApp", overlay_.openInApplication);
  WriteAltText(xml);
}

ErrorCode HyperlinkOverlayAsset::CollectResources(PackagerOutput& output) const {
  BROD_TRY(AddOverlayResource(output, overlay_.upStateImage, kDeflated));
  return AddOverlayResource(output, overlay_.downStateImage, kDeflated);
}

// Starts from IdentityAttributes, not from the base class's version of this method, which puts the
// provider ahead of the last update.
XMLAttributes AdOverlayAsset::OverlayAttributes() const {
  XMLAttributes attributes = IdentityAttributes();
  attributes.emplace_back(u"provider", overlay_.provider);
  AddLastUpdatedAttribute(attributes, overlay_.GetLastUpdated());
  return attributes;
}

// The place comes from the overlay's bounds and the size from the ad slot: bounds of 320 by 260 at
// 10, 20 with a slot of "300x250" give 10, 20, 300, 250. A slot size that cannot be parsed leaves
// the overlay's own bounds in use. One that parses with a zero side, such as "0x250", writes no
// element, and neither do empty bounds.
void AdOverlayAsset::WriteLegacyBounds(IXMLOutStream& xml, Orientation orientation) const {
  const auto slot = ParseSlotSize(overlay_.slotsize);
  const TWRect bounds = overlay_.GetBounds(orientation);
  if (!slot) {
    OverlayAssetFor::WriteLegacyBounds(xml, orientation);
  } else if (!bounds.IsEmpty() && slot->width != 0 && slot->height != 0) {
    const WholeRect place = Rounded(bounds);
    WriteBoundsElement(xml, BoundsElementName(orientation),
                       {place.x, place.y, slot->width, slot->height});
  }
}

void AdOverlayAsset::WriteData(IXMLOutStream& xml) const {
  xml.WriteEmptyElement(u"slotname", {{u"id", overlay_.slotname}});
  WriteKeywords(xml, u"keyword", overlay_.keywords);
  WriteKeywords(xml, u"blockingKeyword", overlay_.blockingKeywords);
  WriteKeyValuePairs(xml, overlay_.keyValuePairs);
  WriteOverlayAssets(xml);
  WriteAltText(xml);
}

}  // namespace brod
