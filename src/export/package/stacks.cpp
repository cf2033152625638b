/*
 * Writes the sections of an article's XML (previews, regions with metadata, assets and overlays)
 * and hands the files behind them to a `PackagerOutput`. The stacks read a shared context, whose
 * format decides between the legacy layout and the newer one. `WriteXML` and `CollectResources`
 * work separately, so they must derive the same path for a file; the assets do this through
 * `RenditionsOf`.
 */
#include "export/package/stacks.h"

#include "export/package/overlay_descriptors.h"
#include "export/package/package_paths.h"
#include "export/package/xml_helpers.h"
#include "shared/word_table.h"
#include "shared/xml_element_scope.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

constexpr Word<AssetType> kTypeWords[] = {
    {u"raster", AssetType::kRaster}, {u"web", AssetType::kWeb}, {u"pdf", AssetType::kPdf}};

/// In the order in which an asset's renditions are listed and stored.
constexpr Word<RenditionRole> kRoleWords[] = {{u"content", RenditionRole::kMain},
                                              {u"thumbnail", RenditionRole::kThumbnail},
                                              {u"scrubber", RenditionRole::kScrubber}};

// `kNone` has no word, since the `paginated` attribute already tells that case apart.
constexpr Word<Pagination> kPaginationWords[] = {{u"legacy", Pagination::kLegacy},
                                                 {u"wsdk", Pagination::kWsdk}};

void AddPaginationAttributes(XMLAttributes& attributes, Pagination pagination) {
  attributes.emplace_back(u"paginated", BooleanText(pagination != Pagination::kNone));
  AddOptionalAttribute(attributes, u"paginationStyle", FindWord(kPaginationWords, pagination));
}

}  // namespace

// The `previews` element is written even without an image; only the `toc` entry depends on the
// file.
void PreviewsStack::WriteXML(IXMLOutStream& xml) const {
  const XmlElementScope previews(xml, u"previews");
  const LXFile& image = Context().tocImageFile;
  if (image.Exists()) WriteTextElement(xml, u"toc", StackResourcePath(Context(), image));
}

// Only the legacy format stores the image here. A missing file needs no check, because `AddFile`
// stores nothing for a source that does not exist.
ErrorCode PreviewsStack::CollectResources(PackagerOutput& output) const {
  if (!IsLegacyFormat(Context())) return kSuccess;
  const LXFile& image = Context().tocImageFile;
  return output.AddFile(image, StackResourcePath(Context(), image));
}

void RegionsStack::WriteXML(IXMLOutStream& xml) const {
  const XmlElementScope regions(xml, u"regions");
  const XmlElementScope region(xml, u"region");
  for (const Orientation orientation : kOrientations) {
    // Extents equal to a default `PixelSize` mean that the article lacks this orientation, so a
    // portrait-only article gets a single bounds element.
    if (const PixelSize extents = Context().Extents(orientation); extents != PixelSize()) {
      WriteBoundsElement(xml, BoundsElementName(orientation), WholeRect::AtOrigin(extents));
    }
  }
  // Called while both scopes are open, which puts the metadata inside `region`.
  WriteMetadata(xml);
}

void RegionsStack::WriteMetadata(IXMLOutStream& xml) const {
  XMLAttributes attributes;
  AddLastUpdatedAttribute(attributes, Context().metadataTime);
  const XmlElementScope element(xml, u"metadata", attributes);

  const Metadata& metadata = Context().metadata;
  WriteTextElement(xml, u"title", metadata.GetTitle());
  WriteTextElement(xml, u"description", metadata.GetDescription());
  WriteTextElement(xml, u"author", metadata.GetAuthor());
  WriteTextElement(xml, u"tags", metadata.GetTags());
  WriteTextElement(xml, u"kicker", metadata.GetKicker());
  WriteBooleanElement(xml, u"isAdvertisement", metadata.IsAdvertisement());
  WriteBooleanElement(xml, u"hideFromTOC", metadata.IsHiddenFromTOC());
  WriteBooleanElement(xml, u"hasAudio", metadata.HasAudio());
  WriteBooleanElement(xml, u"hasVideo", metadata.HasVideo());
  WriteBooleanElement(xml, u"hasSlideshow", metadata.HasSlideshow());
  // Later formats add elements at the end and keep the earlier ones. Format 22 brings `intents`
  // and `section`; from format 24 a web article also has `isTrustedContent`, which other articles
  // do not get.
  if (FormatVersion() >= kFormatVersion22) {
    WriteTextElement(xml, u"intents", metadata.GetIntent());
    WriteTextElement(xml, u"section", metadata.GetSection());
  }
  if (FormatVersion() >= kFormatVersion24 && Context().IsWebArticle()) {
    WriteBooleanElement(xml, u"isTrustedContent", metadata.IsTrustedContent());
  }
}

// The newer format has a `page` for each asset and no element around them. The legacy one wraps
// the assets in `assets`, which is left out when there are none, and marks each asset's
// orientation.
void AssetsStack::WriteXML(IXMLOutStream& xml) const {
  if (!IsLegacyFormat(Context())) {
    for (const Asset& asset : Context().Assets()) {
      const XmlElementScope page(xml, u"page");
      WriteAssetRenditions(xml, asset);
    }
  } else if (!Context().Assets().empty()) {
    const XmlElementScope assets(xml, u"assets");
    for (const Asset& asset : Context().Assets()) {
      const bool isLandscape = asset.orientation == Orientation::kLandscape;
      const XmlElementScope element(xml, u"asset", {{u"landscape", BooleanText(isLandscape)}});
      WriteAssetRenditions(xml, asset);
    }
  }
}

// Several assets may share a file, such as the pages of one PDF. `AddFile` accepts the same bytes
// under the same path again, so that is no error.
ErrorCode AssetsStack::CollectResources(PackagerOutput& output) const {
  for (const Asset& asset : Context().Assets()) {
    for (const auto& [role, rendition, path] : RenditionsOf(asset)) {
      BROD_TRY(output.AddFile(rendition.file, path));
    }
  }
  return kSuccess;
}

// Both the XML and the packaging use this list, so a rendition that is skipped here is neither
// listed nor stored. The order is that of `kRoleWords`.
std::vector<AssetsStack::PackagedRendition> AssetsStack::RenditionsOf(const Asset& asset) const {
  std::vector<PackagedRendition> renditions;
  for (const auto& [word, role] : kRoleWords) {
    const AssetRendition* rendition = asset.Rendition(role);
    if (!rendition || !rendition->file.Exists()) continue;
    // Scrubber images belong to the legacy format only.
    if (role == RenditionRole::kScrubber && !IsLegacyFormat(Context())) continue;
    // A main rendition keeps its folders below `assetRoot_`, and in a web article the other roles
    // do too. Otherwise, or when the file is not under that root, the path passed on is empty.
    const bool keepsFolders = role == RenditionRole::kMain || Context().IsWebArticle();
    const KPath below =
        keepsFolders ? RelativePathUnder(assetRoot_, rendition->file).value_or(KPath()) : KPath();
    renditions.push_back({role, *rendition, StackResourcePath(Context(), rendition->file, below)});
  }
  return renditions;
}

void AssetsStack::WriteAssetRenditions(IXMLOutStream& xml, const Asset& asset) const {
  const bool isLegacy = IsLegacyFormat(Context());
  for (const auto& [role, rendition, path] : RenditionsOf(asset)) {
    XMLAttributes attributes{{u"type", FindWord(kTypeWords, rendition.type)}};
    // Pagination is stated only for the main web rendition of a legacy article; a thumbnail or a
    // raster image has no such attributes.
    if (isLegacy && rendition.type == AssetType::kWeb && role == RenditionRole::kMain) {
      AddPaginationAttributes(attributes, rendition.pagination);
    }
    const bool isPdf = rendition.type == AssetType::kPdf;
    // A PDF rendition points at one page of its file: page 3 gives the stored path followed by
    // "#3". The suffix is only in the XML, and `CollectResources` stores the file under the plain
    // path.
    attributes.emplace_back(isLegacy ? u"source" : u"href",
                            isPdf ? path + u"#" + IntegerText(rendition.pdfPageNumber) : path);
    attributes.emplace_back(u"includesOverlays", BooleanText(rendition.includesOverlays));
    AddSizeAttributes(attributes, rendition.size);
    attributes.emplace_back(u"role", FindWord(kRoleWords, role));
    xml.WriteEmptyElement(isLegacy ? u"assetRendition" : u"rendition", attributes);
  }
}

// Without overlays there is no element at all. The version attributes are for the newer format; a
// legacy `overlays` element has none.
void OverlaysStack::WriteXML(IXMLOutStream& xml) const {
  if (Context().overlays.empty()) return;
  const XmlElementScope overlays(
      xml, u"overlays", IsLegacyFormat(Context()) ? XMLAttributes() : VersionAttributes(Context()));
  WriteOverlayDescriptors(Context().overlays, xml, Context());
}

ErrorCode OverlaysStack::CollectResources(PackagerOutput& output) const {
  return ProcessOverlayResources(Context().overlays, output, Context());
}

// Each dependency carries its own choice of compression, so a file that is marked as not to be
// compressed is stored as it is. The first failure stops the loop and is returned.
ErrorCode AssetDependencyStack::CollectResources(PackagerOutput& output) const {
  for (const auto& [file, relativePath, compress] : Context().assetDependencies) {
    BROD_TRY(output.AddFile(file, StackResourcePath(Context(), file, relativePath),
                            compress ? zql::Compression::kDeflated : zql::Compression::kStored));
  }
  return kSuccess;
}

}  // namespace brod
