/*
 * Writes what overlays of different kinds have in common, and adds their asset files to the
 * package. WriteXML sets the frame: attributes, creator comment, bounds, and a data element that
 * the concrete kind fills through WriteData, mostly with the helpers here. The helpers that write
 * a path and those that add a file both use MakeOverlayResourcePath, and a reference leads to its
 * file only if both pass it the same arguments.
 */
#include "export/package/overlay_asset_base.h"

#include <algorithm>

#include "export/package/overlay_elements.h"
#include "export/package/package_paths.h"
#include "export/package/plug_in_version_helper.h"
#include "shared/text_utilities.h"
#include "shared/word_table.h"
#include "shared/xml_element_scope.h"

namespace brod {
namespace {

constexpr Word<OverlayKind> kTypeWords[] = {
    {u"audio", OverlayKind::kAudio},
    {u"video", OverlayKind::kVideo},
    {u"slideshow", OverlayKind::kSlideshow},
    {u"imagepan", OverlayKind::kImagePan},
    {u"panorama", OverlayKind::kPanorama},
    {u"webview", OverlayKind::kWebView},
    {u"hyperlink", OverlayKind::kHyperlink},
    {u"360", OverlayKind::kThreeSixty},
    {u"ad", OverlayKind::kAd},
    {u"image", OverlayKind::kImage},
    {u"container", OverlayKind::kContainer},
    {u"button", OverlayKind::kButton},
};

// Portrait assets come before landscape ones, and IDs decide only within one orientation.
bool AssetPrecedes(const OverlayAsset* a, const OverlayAsset* b) {
  if (a->orientation != b->orientation) return a->orientation == Orientation::kPortrait;
  return NaturalLess(a->id, b->id);
}

}  // namespace

void PackagerBaseOverlayAsset::WriteXML(IXMLOutStream& xml) const {
  const bool isLegacy = IsLegacyFormat(Context());
  XMLAttributes attributes = OverlayAttributes();
  // The newer format has one rectangle, that of the main orientation, as attributes, which must be
  // complete before the element opens. The legacy format has child elements instead, for both
  // orientations.
  if (!isLegacy) {
    AddRectAttributes(attributes, Rounded(overlay_.GetBounds(Context().MainOrientation())));
  }
  const XmlElementScope element(xml, u"overlay", attributes);
  WriteCreatorComment(xml);
  if (isLegacy) {
    for (const Orientation orientation : kOrientations) WriteLegacyBounds(xml, orientation);
  }
  // Opened last, so that the comment and the bounds stay outside it. Locals are destroyed in
  // reverse order, which closes data before overlay.
  const XmlElementScope data(xml, u"data", DataAttributes());
  WriteData(xml);
}

// Adds assets that have a resolution too, although WriteOverlayAssets leaves them out of its list.
ErrorCode PackagerBaseOverlayAsset::CollectResources(PackagerOutput& output) const {
  for (const OverlayAsset& asset : Assets()) {
    BROD_TRY(
        AddOverlayResource(output, asset.file, zql::Compression::kDeflated, asset.relativePath));
  }
  return kSuccess;
}

XMLAttributes PackagerBaseOverlayAsset::OverlayAttributes() const {
  XMLAttributes attributes = IdentityAttributes();
  AddLastUpdatedAttribute(attributes, overlay_.GetLastUpdated());
  return attributes;
}

void PackagerBaseOverlayAsset::WriteLegacyBounds(IXMLOutStream& xml,
                                                 Orientation orientation) const {
  WriteRoundedBounds(xml, BoundsElementName(orientation), overlay_.GetBounds(orientation));
}

XMLAttributes PackagerBaseOverlayAsset::IdentityAttributes() const {
  return {{u"id", overlay_.GetID()}, {u"type", FindWord(kTypeWords, overlay_.GetType())}};
}

void PackagerBaseOverlayAsset::AddLandscapeAttribute(XMLAttributes& attributes,
                                                     Orientation orientation) const {
  if (!IsLegacyFormat(Context())) return;
  attributes.emplace_back(u"landscape", BooleanText(orientation == Orientation::kLandscape));
}

void PackagerBaseOverlayAsset::WriteCreatorComment(IXMLOutStream& xml) const {
  const WideString& text =
      brod_package::GetPlugInVersionHelper().Describe(overlay_.GetCreatorPluginID());
  if (!text.empty()) xml.WriteComment(text);
}

void PackagerBaseOverlayAsset::WriteAssetAlternates(IXMLOutStream& xml) const {
  ResolutionPaths folders;
  const auto baseResolution = overlay_.GetResolutionKeyedAssets(folders);
  // Without a base resolution there is nothing to scale against, so not even an empty parent
  // element is written.
  if (!baseResolution) return;
  const XmlElementScope alternates(xml, u"overlayAssetAlternates",
                                   {{u"basePath", kOverlayResourcesFolder}});
  for (const auto& [resolution, folder] : folders) {
    // Dividing as double keeps fractions: 108 against a base of 72 gives 1.5, where whole numbers
    // would give 1.
    const double scale = static_cast<double>(resolution) / *baseResolution;
    xml.WriteEmptyElement(u"overlayAssetAlternate",
                          {{u"scale", FixedRealText(scale)},
                           {u"path", OverlayResourcePath(folder, FormatVersion())}});
  }
}

void PackagerBaseOverlayAsset::WriteOverlayAssets(IXMLOutStream& xml, AssetOrder order) const {
  WriteAssetAlternates(xml);
  // Collects pointers, so that sorting leaves the overlay's own list as it is. They stay valid
  // because Assets returns a reference to a list that outlives this call.
  std::vector<const OverlayAsset*> listed;
  for (const OverlayAsset& asset : Assets()) {
    if (asset.resolution == 0 && asset.file.Exists()) listed.push_back(&asset);
  }
  // Assets that compare equal keep the overlay's order, and with another AssetOrder the whole list
  // does.
  if (order == AssetOrder::kByID) std::ranges::stable_sort(listed, AssetPrecedes);
  for (const OverlayAsset* asset : listed) WriteOverlayAsset(xml, *asset);
}

void PackagerBaseOverlayAsset::WriteOverlayAsset(IXMLOutStream& xml,
                                                 const OverlayAsset& asset) const {
  XMLAttributes attributes{{u"id", asset.id}};
  AddSizeAttributes(attributes, {asset.width, asset.height});
  AddLandscapeAttribute(attributes, asset.orientation);
  AddOptionalAttribute(attributes, u"tag", asset.tag);
  WideString path = MakeOverlayResourcePath(asset.file, FormatVersion(), asset.relativePath);
  if (asset.isPdf) {
    attributes.emplace_back(u"type", u"pdf");
    // Tests whether there is an index, not its value, so page 0 gives "#0". The number is written
    // unshifted and belongs to the reference only; the file is added under the path without it.
    if (asset.pageIndex) path += u"#" + IntegerText(*asset.pageIndex);
  }
  xml.WriteTextElement(u"overlayAsset", path, attributes);
}

void PackagerBaseOverlayAsset::WriteAltText(IXMLOutStream& xml) const {
  WriteTextElement(xml, u"QLMInternal_AltTextForAutomation", overlay_.GetAltText());
}

// Passes no chosen path, so it matches only files that AddOverlayResource adds without one.
WideString PackagerBaseOverlayAsset::ResourceLocation(const LXFile& file, WideView fallback) const {
  return file.Exists() ? MakeOverlayResourcePath(file, FormatVersion()) : WideString(fallback);
}

ErrorCode PackagerBaseOverlayAsset::AddOverlayResource(PackagerOutput& output, const LXFile& file,
                                                       zql::Compression compression,
                                                       WideView chosenPath) const {
  return output.AddFile(file, MakeOverlayResourcePath(file, FormatVersion(), chosenPath),
                        compression);
}

const std::vector<OverlayAsset>& PackagerBaseOverlayAsset::Assets() const {
  // Static, because the method returns a reference, which must stay valid after the call for
  // overlays that have no list.
  static const std::vector<OverlayAsset> kNoAssets;
  // The pointer form of dynamic_cast gives null for an overlay without an asset list, where the
  // reference form would throw.
  const auto* list = dynamic_cast<const AssetListOverlay*>(&overlay_);
  return list ? list->GetAssets() : kNoAssets;
}

}  // namespace brod
