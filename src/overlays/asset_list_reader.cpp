/*
 * Fills an overlay with the assets that a description lists. Each entry is parsed without touching
 * its file, then its file is checked and, if the rules ask for it, measured, and the asset is
 * added. Alternates for other resolutions follow their main asset as assets of their own. The
 * first bad entry ends the reading with an error, and assets added before it stay in the overlay.
 */
#include "overlays/asset_list_reader.h"

#include <algorithm>
#include <cerrno>

#include "host/error_utils.h"
#include "host/file_system.h"
#include "shared/error_codes.h"
#include "shared/image_files.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

/// An entry of the list, before its file has been looked at.
struct ParsedAsset {
  OverlayAsset asset;
  // When set, the file is not measured.
  std::optional<PixelSize> explicitSize;
};

std::optional<ParsedAsset> ParseAsset(const ObjectPtr& entry, const AssetListRules& rules) {
  ParsedAsset parsed;
  OverlayAsset& asset = parsed.asset;
  if (!ReadDictValue(entry, u"File", asset.file)) return std::nullopt;
  // The value is read before the rule is consulted, so an optional ID or tag is still stored when
  // present.
  if (!ReadDictValue(entry, u"ID", asset.id) && rules.idRequired) return std::nullopt;
  if (!ReadDictValue(entry, u"Tag", asset.tag) && rules.tagRequired) return std::nullopt;

  if (const auto path = GetDictString(entry, u"PathToAsset")) {
    const std::optional<WideString> place = ReadPackagePlace(*path);
    // One path that leaves the package makes the whole entry invalid.
    if (!place) return std::nullopt;
    asset.relativePath = *place;
  }
  // A missing index compares as less than 0, so it is skipped in the same way as a negative one.
  if (const auto page = GetDictInt(entry, u"PageIndex"); page >= 0) asset.pageIndex = page;
  if (const auto bounds = GetDictRect(entry, u"ExplicitBounds")) {
    parsed.explicitSize = {ToPixelCount(CeilWithTolerance(bounds->Width())),
                           ToPixelCount(CeilWithTolerance(bounds->Height()))};
  }
  asset.isPdf = GetDictString(entry, u"OverlayAssetType") == u"pdf";
  return parsed;
}

// Keeps the ID, tag, page and other traits of the main asset but drops its explicit size, so an
// alternate is measured by its own file.
ParsedAsset AlternateOf(OverlayAsset asset, const ResolutionKeyedAsset& alternate) {
  asset.file = alternate.file;
  asset.relativePath = alternate.path;
  asset.resolution = alternate.resolution;
  asset.resolutionPath = alternate.resolutionPath;
  return {std::move(asset), std::nullopt};
}

ErrorCode AddParsedAsset(ParsedAsset parsed, AssetListOverlay& overlay,
                         const Appearance& appearance, const AssetListRules& rules) {
  auto [asset, size] = std::move(parsed);
  if (!asset.file.Exists()) {
    ErrorUtils::NoteSystemReason(asset.file, ENOENT);
    return kAssetUnreadableErr;
  }
  // A file that cannot be read at all has its reason noted, and names itself in that.
  if (!size && rules.measure && !host::RequireReadable(asset.file)) return kAssetUnreadableErr;
  // An empty size after this line can only mean a failed measurement; when measuring is off, a
  // default size takes its place.
  if (!size) size = rules.measure ? ReadImageFileDimensions(asset.file) : PixelSize();
  if (!size) return ErrorUtils::TWFailWithSubject(kAssetUnreadableErr, asset.file.Path());

  asset.width = size->width;
  asset.height = size->height;
  asset.orientation = appearance.orientation;
  // Only the first appearance may add duplicates; later ones skip assets that are already there.
  overlay.AddAsset(std::move(asset), appearance.isFirst ? Duplicates::kKeep : Duplicates::kSkip);
  return kSuccess;
}

}  // namespace

// Normalises a path inside the package: "a/./b" becomes "a/b", and "a/../b" gives nothing. Only a
// whole component counts, so "a..b" is accepted.
std::optional<WideString> ReadPackagePlace(WideView text) {
  std::vector<WideString> names = KPath(text).Components();
  std::erase(names, u".");
  if (std::ranges::find(names, u"..") != names.end()) return std::nullopt;
  return Join(names, u"/");
}

ErrorCode ReadAssetList(AssetListOverlay& overlay, const Appearance& appearance,
                        const AssetListRules& rules) {
  const ObjectPtr list = GetDictValue(appearance.description, u"AssetList");
  if (!list && rules.listRequired) return kInvalidArgumentErr;

  for (const ObjectPtr& entry : GetArrayElements(list)) {
    const std::optional<ParsedAsset> parsed = ParseAsset(entry, rules);
    if (!parsed) return kInvalidArgumentErr;
    // Read before the main asset is added, so that a bad alternate keeps its entry out altogether.
    const auto alternates = ReadResolutionKeyedAssets(entry);
    if (!alternates) return kInvalidArgumentErr;
    BROD_TRY(AddParsedAsset(*parsed, overlay, appearance, rules));
    for (const ResolutionKeyedAsset& alternate : *alternates) {
      BROD_TRY(AddParsedAsset(AlternateOf(parsed->asset, alternate), overlay, appearance, rules));
    }
  }
  return kSuccess;
}

// Nothing means a path that leaves the package, which fails the caller; an empty list just means
// there are no alternates.
std::optional<std::vector<ResolutionKeyedAsset>> ReadResolutionKeyedAssets(
    const ObjectPtr& dictionary) {
  std::vector<ResolutionKeyedAsset> alternates;
  for (const auto& entry : GetArrayElements(GetDictValue(dictionary, u"ResolutionKeyedAssets"))) {
    const auto resolution = GetDictInt(entry, u"Res");
    const auto file = GetDictFile(entry, u"File");
    const auto path = GetDictString(entry, u"Path");
    const auto resolutionPath = GetDictString(entry, u"ResPath");
    // An incomplete alternate is passed over, unlike an incomplete main entry.
    if (!resolution || !file || !path || !resolutionPath) continue;
    const std::optional<WideString> place = ReadPackagePlace(*path);
    if (!place) return std::nullopt;
    alternates.push_back({static_cast<std::uint32_t>(*resolution), *file, *place, *resolutionPath});
  }
  return alternates;
}

}  // namespace brod
