/*
 * Turns an overlay's asset folder into entries of an AssetList. A folder named by a label is
 * located first and then takes the same path as one that is given directly. Single-file ads and
 * web views branch off early; other pictures are grouped by lower-case name into one map for the
 * folder and one for its "HD" subfolder. The two maps are paired after both are complete, so a
 * differing number of groups fails before any picture is added.
 */
#include "native/assets/asset_folders.h"

#include <algorithm>
#include <map>

#include "host/error_utils.h"
#include "host/file_system.h"
#include "native/asset_files.h"
#include "overlays/overlay_properties.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

/// The images of a folder by their names in lower case. Only an audio button has more than one.
using FolderGroups = std::map<WideString, std::vector<ImageFileInfo>>;

constexpr std::size_t kImagesPerAudioButton = 2;

ErrorCode AddWebContent(const LXFile& folder, AssetList& assets) {
  const auto files = host::ListRecursively(folder, host::FolderLinks::kLeaveOut);
  if (!files) return kAssetUnreadableErr;
  for (const LXFile& file : *files) {
    // This comes before the filter below, which would otherwise drop a socket or a device without
    // a word.
    BROD_TRY(CheckReadable(file));
    if (!file.IsFile() || IsDesktopClutter(file) || file.BaseName().empty()) continue;
    // No size is read, so the entry's bounds are empty. "index.html" and "index.css" share the ID
    // "index", but both are listed, since a repeat is told by file and ID together.
    BROD_TRY(assets.AddFolderAsset(file.BaseName(), {file}));
  }
  return kSuccess;
}

void GroupImageFileByName(OverlayKind kind, FolderGroups& groups, const ImageFileInfo& image) {
  const WideString name = ToLower(image.file.BaseName());
  if (kind != OverlayKind::kAudio) {
    // The first image of a name wins: of "1.png" and "1.jpg", whichever is listed later is
    // dropped.
    groups.try_emplace(name, 1, image);
    return;
  }
  // "Intro_pause.png" and "Intro_play.png" both go to the group "intro". A name that has neither
  // state, or nothing before it, is left out.
  for (const WideView state : {WideView(u"_pause"), WideView(u"_play")}) {
    if (const auto position = name.find(state); position != WideString::npos && position > 0) {
      groups[name.substr(0, position)].push_back(image);
      return;
    }
  }
}

ErrorCode GroupImages(OverlayKind kind, const LXFile& folder, FolderGroups& groups) {
  const auto files = host::ListFolder(folder, host::FolderLinks::kLeaveOut);
  if (!files) return kAssetUnreadableErr;
  for (const LXFile& file : *files) {
    BROD_TRY(CheckReadable(file));
    if (const auto image = ReadFolderPicture(file)) GroupImageFileByName(kind, groups, *image);
  }
  return kSuccess;
}

ErrorCode AddImages(OverlayKind kind, const FolderGroups& groups, const FolderGroups& variants,
                    AssetList& assets) {
  // An "HD" folder without any pictures leaves the map empty, and so counts as no "HD" folder.
  if (!variants.empty() && variants.size() != groups.size()) return kHdFolderMismatchErr;
  // The map sets the order of the entries, which is that of text and not of numbers: "10" comes
  // before "2".
  for (const auto& [name, images] : groups) {
    for (std::size_t i = 0; i < std::min(images.size(), kImagesPerAudioButton); ++i) {
      ImageFileInfo variant;
      if (!variants.empty()) {
        const auto group = variants.find(name);
        // Images are paired by their place in the group, so both folders have to list play and
        // pause in the same order.
        if (group == variants.end() || group->second.size() <= i) return kHdFolderMismatchErr;
        variant = group->second[i];
      }
      BROD_TRY(kind == OverlayKind::kAudio
                   ? assets.AddAudioStateAsset(images[i], variant)
                   : assets.AddFolderAsset(images[i].file.BaseName(), images[i], variant));
    }
  }
  return kSuccess;
}

}  // namespace

ErrorCode BuildAssetListFromFolder(const ObjectPtr& description, OverlayKind kind,
                                   const LXFile& folder, const NativeOverlayContext& context,
                                   AssetList& assets) {
  const bool isAdFile = kind == OverlayKind::kAd && folder.IsFile();
  if (!isAdFile && !folder.IsFolder()) {
    return ErrorUtils::TWFailWithSubject(kAssetNotFoundErr, folder.Path());
  }
  SetDictString(description, u"AssetLocation", folder.Path());

  if (isAdFile) {
    assets.Add(MakeAssetEntry(folder, folder.BaseName()));
    return kSuccess;
  }
  // The "HD" folder has no special part here: its files are listed like those of other subfolders.
  if (kind == OverlayKind::kWebView) return AddWebContent(folder, assets);

  FolderGroups groups;
  FolderGroups variants;
  BROD_TRY(GroupImages(kind, folder, groups));
  // A link to a folder is no part of the asset folder, as with every other folder link in it.
  const LXFile variantFolder = folder / kHighResolutionFolder;
  const bool hasVariants = variantFolder.IsFolder() && !variantFolder.IsSymbolicLink();
  // When alternate assets are not asked for, the subfolder is not read, and a mismatch in it
  // causes no failure.
  if (context.includeAlternateAssets && hasVariants) {
    BROD_TRY(GroupImages(kind, variantFolder, variants));
  }
  return AddImages(kind, groups, variants, assets);
}

ErrorCode BuildAssetListFromLabel(const ObjectPtr& description, OverlayKind kind, UIDRef item,
                                  const NativeOverlayContext& context, AssetList& assets) {
  const ScriptLabelReader label(item);
  const FileProperty& setting =
      kind == OverlayKind::kWebView ? property::kURL : property::kAssetList;
  LXFile location =
      kind == OverlayKind::kAd ? ReadLabelFile(label, setting) : ReadLabelFolder(label, setting);
  if (!location.HasPath()) return kSuccess;
  if (!LocateAssetFile(item, location)) {
    return ErrorUtils::TWFailWithSubject(kAssetNotFoundErr, location.Path());
  }
  return BuildAssetListFromFolder(description, kind, location, context, assets);
}

}  // namespace brod
