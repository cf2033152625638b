#pragma once

// Where the files that overlays use are found, and where those that the export makes are put.

#include <optional>

#include "native/overlay_records.h"

namespace brod {

/// Where a packaged document keeps the files of its overlays, beside itself.
inline constexpr WideView kOverlayAssetsFolder = u"Overlay Assets";

/// Looks for the asset file or folder that a label of `item` names: where it says, then from the
/// document's folder, then in the document's package if that has been moved, then beside the file
/// that is placed in the item. On success `file` is the one found.
bool LocateAssetFile(UIDRef item, LXFile& file);

/// The file that is placed as the item, or in it. Nothing when there is none, or it is missing.
std::optional<LXFile> GetLinkedGraphicFile(UIDRef item);

/// A local copy of what `record`'s item links to in a media store, fetched once for each URI.
/// Nothing for any other link, and when the store does not deliver.
std::optional<LXFile> ResolveLibraryMedia(const NTXOverlayParams& record, MediaCache& cache);

/// The start page of an HTML item's package, which is unpacked once, into a folder of its own.
/// Nothing when it cannot be unpacked or has no such page.
std::optional<LXFile> UnpackPackagedItem(const NTXOverlayParams& record, WideView startPath,
                                         MediaCache& cache);

/// The file `name` among the generated assets: in the context's location when that exists, else in
/// the temporary resource folder. An earlier file of that name is removed. Nothing when there is no
/// folder, or that file stays.
std::optional<LXFile> PrepareAssetFile(const NativeOverlayContext& context, WideView name);

/// The calling thread's folder for generated assets, made on first use. Without a path when it
/// cannot be made.
KPath GetTempResourceFolder();
/// Removes that folder with all it holds.
void ReleaseTempResourceFolder();

}  // namespace brod
