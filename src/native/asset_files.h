#pragma once

// Where the files that overlays use are found, and where those that the export makes are put.

#include <optional>

#include "native/overlay_records.h"

namespace brod {

/// Looks for the asset file or folder that a label of `item` names: where it says, then from the
/// document's folder, then beside the file that is placed in the item. On success `file` is the one
/// found.
bool LocateAssetFile(UIDRef item, OverlayKind kind, LXFile& file);

/// The file of a placed graphic, or of the one in a frame. Nothing when there is none.
std::optional<LXFile> GetLinkedGraphicFile(UIDRef item);

/// The calling thread's folder for generated assets, made on first use. Without a path when it
/// cannot be made.
KPath GetTempResourceFolder();
/// Removes that folder with all it holds.
void ReleaseTempResourceFolder();

}  // namespace brod
