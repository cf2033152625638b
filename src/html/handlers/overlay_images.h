#pragma once

// The images that a data file lists.

#include <optional>

#include "html/handlers/overlay_data_file.h"

namespace brod {

/// The folder that the label's "AssetList" names, or that holds the file that it names. Nothing
/// when there is no such folder.
std::optional<LXFile> LocateImageFolder(const ScriptLabelReader& label);

/// Lists the folder's images in natural order, and adds them to the article; the packager does the
/// copying. Of an audio overlay only the play and pause images count, and a symbolic link only when
/// it leads to a file within the folder. `kCannotCopyFileErr` when the folder cannot be read.
ErrorCode CopyOverlayImages(const OverlayDataFile& data, const LXFile& folder);

/// Renders the page item into the overlays folder, lists that image and adds it to the article. An
/// item without width or height has no image, and that is no failure.
ErrorCode WritePosterImage(const OverlayDataFile& data);

}  // namespace brod
