/*
 * Reads an article's index out of its package and picks from it the versions, orientation, ID,
 * page sizes and cover paths. The lookups pass null or an empty list along when an element is
 * missing, so a caller tests only the end of a chain. `ReadArticleInfo` turns such gaps into error
 * codes, while the functions that take a parsed document just answer null or empty. The nodes they
 * answer point into that document, which must outlive them.
 */
#include "export/publication/article_reader.h"

#include <utility>

#include "export/package/package_names.h"
#include "export/publication/xml_files.h"
#include "host/package_library.h"
#include "shared/error_codes.h"
#include "shared/xml_reading.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

/// Takes the first child of each name in turn.
const XMLNode* Descend(const XMLNode* element, std::initializer_list<WideView> names) {
  // There is no going back: if the first child of a name lacks the next one, the answer is null
  // even when a later sibling has it.
  for (const WideView name : names) {
    if (element) element = FindChildElement(*element, name);
  }
  return element;
}

XmlElements ChildrenOf(const XMLNode* element, WideView name) {
  return element ? FindChildElements(*element, name) : XmlElements();
}

XmlElements AssetsOf(const XMLNode& document) {
  return ChildrenOf(FindStackContent(document, u"assets"), u"asset");
}

XmlElements ContentRenditionsOf(const XMLNode& asset) {
  XmlElements renditions = FindChildElements(asset, u"assetRendition");
  // A rendition without a role is dropped too, since a missing value differs from "content".
  std::erase_if(renditions, [](const XMLNode* rendition) {
    return GetAttributeValue(*rendition, u"role") != u"content";
  });
  return renditions;
}

std::uint32_t ParseDimension(WideView text) {
  const std::int64_t number = ParseLongInteger(text).value_or(0);
  // Text that is no number, a negative number and one above 4294967295 all become 0.
  return std::in_range<std::uint32_t>(number) ? static_cast<std::uint32_t>(number) : 0;
}

/// Nothing unless the element has both attributes.
std::optional<TargetDimension> ReadPair(const XMLNode& element, WideView first, WideView second) {
  const auto wide = GetAttributeValue(element, first);
  const auto narrow = GetAttributeValue(element, second);
  if (!wide || !narrow) return std::nullopt;
  return TargetDimension{ParseDimension(*wide), ParseDimension(*narrow)};
}

std::optional<OrientationCode> ReadOrientation(const XMLNode& stack) {
  using enum OrientationCode;
  // A stated orientation wins over the regions, and any word other than those for portrait and
  // landscape counts as `kBoth`.
  if (const auto word = GetAttributeValue(stack, u"orientation")) {
    if (word == OrientationWord(kPortrait)) return kPortrait;
    return word == OrientationWord(kLandscape) ? kLandscape : kBoth;
  }
  const XMLNode* region = Descend(&stack, {u"content", u"regions", u"region"});
  if (!region) return std::nullopt;
  // Only the first region decides. Without portrait bounds it is landscape, even if it has no
  // landscape bounds either.
  if (!HasChildElement(*region, u"portraitBounds")) return kLandscape;
  return HasChildElement(*region, u"landscapeBounds") ? kBoth : kPortrait;
}

// Both versions are stored before the checks, so they are set even when this fails. A missing
// version makes the index invalid, while one that parses to the default triple is an invalid
// version.
ErrorCode ReadVersions(const XMLNode& document, VellumJobArticle& article) {
  const auto version = GetAttributeValue(document, u"version");
  article.formatVersion = ParseVersionTriple(version.value_or(u""));
  article.targetViewerVersion =
      ParseVersionTriple(GetAttributeValue(document, u"targetViewer").value_or(u""));
  if (!version) return kInvalidArticleIndexErr;
  return article.formatVersion == VersionTriple() ? kInvalidVersionErr : kSuccess;
}

/// Answers whether every item's path stays inside the package wherever it is unpacked.
class ItemPathCheck final : public zql::PackageAccess::ItemCallback {
 public:
  bool OnItem(WideView path) override { return IsContainedItemPath(path); }
};

PackageManifest ReadManifest(zql::PackageReader& package) {
  // Asking for the item first tells a package without an index, which is an invalid article, from
  // one whose index cannot be opened.
  if (!package.HasItem(kLegacyIndexName)) return {kInvalidArticleIndexErr};
  const auto stream = package.OpenItem(kLegacyIndexName);
  if (!stream) return {kCannotOpenArticleErr};
  auto document = ParseIndexStream(*stream);
  if (!document) return {kInvalidArticleIndexErr};
  return {kSuccess, std::move(*document)};
}

}  // namespace

PackageManifest OpenPackageManifest(const LXFile& packageFile) {
  const auto package = host::Packages().OpenPackage(packageFile);
  return package ? ReadManifest(*package) : PackageManifest{kCannotOpenArticleErr};
}

const XMLNode* FindStackElement(const XMLNode& document) {
  const XMLNode* sections = FindChildElement(document, u"sections");
  // The stacks lie in the first section, or directly below the root when there is no "sections"
  // element. A "sections" without a "section" gives null and does not fall back to the root.
  const XMLNode* parent = sections ? FindChildElement(*sections, u"section") : &document;
  return Descend(parent, {u"contentStacks", u"contentStack"});
}

const XMLNode* FindStackContent(const XMLNode& document, WideView name) {
  return Descend(FindStackElement(document), {u"content", name});
}

// Fills the entry step by step, so after an error it may hold the values read up to that point.
ErrorCode ReadArticleInfo(VellumJobArticle& article) {
  const auto package = host::Packages().OpenPackage(article.packageFile);
  if (!package) return kCannotOpenArticleErr;
  ItemPathCheck pathCheck;
  // The walk comes before the index is read, so an article with a path that is not contained fails
  // with none of its fields changed.
  if (!package->WalkItems(pathCheck)) return kPackageItemError;
  const PackageManifest manifest = ReadManifest(*package);
  BROD_TRY(manifest.code);
  BROD_TRY(ReadVersions(manifest.document, article));

  const XMLNode* stack = FindStackElement(manifest.document);
  const auto orientation = stack ? ReadOrientation(*stack) : std::nullopt;
  // A missing stack also ends here, as it leaves no orientation. The code below can therefore use
  // `stack` without a test.
  if (!orientation) return kInvalidArticleIndexErr;
  article.orientation = *orientation;

  const auto id = GetAttributeValue(*stack, u"id");
  // Only a missing attribute fails here. An empty ID is passed on, and `ClaimId` refuses it.
  if (!id) return kMissingContentStackIDErr;
  article.contentStackID = *id;

  article.targetDimensions = ReadArticleDimensions(manifest.document);
  return article.targetDimensions.empty() ? kArticleWithoutDimensionsErr : kSuccess;
}

TargetDimensions ReadArticleDimensions(const XMLNode& document) {
  TargetDimensions stated;
  const XMLNode* list = FindChildElement(document, u"targetDimensions");
  for (const XMLNode* element : ChildrenOf(list, u"targetDimension")) {
    const auto pair = ReadPair(*element, u"wideDimension", u"narrowDimension");
    // A pair equal to the default one states no size and is skipped, so a list of nothing else
    // still leads to the pages below.
    if (pair && *pair != TargetDimension()) stated.push_back(*pair);
  }
  if (!stated.empty()) return stated;

  for (const XMLNode* asset : AssetsOf(document)) {
    for (const XMLNode* rendition : ContentRenditionsOf(*asset)) {
      // The first content rendition with both attributes gives the only size. It is read as width
      // and height, which for a portrait page is not wide side first, hence `Ordered`.
      if (const auto size = ReadPair(*rendition, u"width", u"height")) return {size->Ordered()};
    }
  }
  return {};
}

PerOrientation<WideString> FindCoverSources(const XMLNode& document) {
  PerOrientation<WideString> sources;
  for (const XMLNode* asset : AssetsOf(document)) {
    const auto isLandscape = ParseXmlBool(GetAttributeValue(*asset, u"landscape").value_or(u""));
    const XmlElements renditions = ContentRenditionsOf(*asset);
    // An asset whose "landscape" value is missing or unreadable belongs to neither orientation and
    // gives no cover.
    if (!isLandscape.has_value() || renditions.empty()) continue;
    WideString& source = *isLandscape ? sources.landscape : sources.portrait;
    // The first path found stays. A rendition without a source leaves the place empty, so a later
    // asset of the same orientation can still fill it.
    if (source.empty()) source = GetAttributeValue(*renditions.front(), u"source").value_or(u"");
  }
  return sources;
}

}  // namespace brod
