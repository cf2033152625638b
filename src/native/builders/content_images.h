#pragma once

#include "native/overlay_dictionaries.h"
#include "shared/image_files.h"

namespace brod {

struct ContentImages {
  /// What the files and the overlays are named after.
  WideString contentID;
  PixelSize size;
  /// Is taken off the bounds of every image.
  TWPoint offset = {};
};

/// Renders the content of `record`, but for the items that are overlays of their own, and appends
/// an "Image" description for each tile: rasters or, where the record asks for that, the pages of a
/// PDF with their thumbnails. A state that shows nothing has no raster, and raises a warning.
/// `kInvalidArgumentErr` for content that is thousands of times as large as its frame.
ErrorCode BuildImageOverlay(const PageBuild& build, const NTXOverlayParams& record,
                            const ContentImages& content, std::vector<ObjectPtr>& out);

}  // namespace brod
