#pragma once

#include "native/assets/asset_entries.h"
#include "native/overlay_records.h"

namespace brod {

/// Lists the assets of an overlay of `kind` that are in `folder`, and makes that the
/// "AssetLocation" of `description`: for a web view every file at any depth, for an audio button
/// its play and pause pictures, and otherwise the images by name. An ad may name a single file.
/// Nothing comes from outside the folder: symbolic links are taken as `FolderLinks::kLeaveOut`
/// says.
///
/// `kAssetNotFoundErr` when there is no such folder. Where the context asks for alternate assets,
/// an "HD" subfolder must match the folder: `kHdFolderMismatchErr`, `kHdImageSizeErr`.
ErrorCode BuildAssetListFromFolder(const ObjectPtr& description, OverlayKind kind,
                                   const LXFile& folder, const NativeOverlayContext& context,
                                   AssetList& assets);

/// The same for the folder that the label of `item` names, which is that of its "URL" for a web
/// view. When it names none, the list stays empty.
ErrorCode BuildAssetListFromLabel(const ObjectPtr& description, OverlayKind kind, UIDRef item,
                                  const NativeOverlayContext& context, AssetList& assets);

}  // namespace brod
