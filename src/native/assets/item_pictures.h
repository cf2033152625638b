#pragma once

// Pictures of page items, written among the generated assets. A picture is a PNG file, unless the
// rasterizer finds that JPEG suits it better. `kCannotWriteFileErr` when it cannot be written.

#include "host/graphics.h"
#include "native/overlay_records.h"
#include "shared/image_files.h"

namespace brod {

/// Whether the frames that an item stands in, and its spread, cut its picture off.
enum class Clipping : bool { kOff, kOn };

/// One state of a button or a multi-state object.
struct StatePicture {
  UIDRef item;
  StateIndex state = 0;
  /// Goes into the file's name, when it is set.
  UID page = kInvalidUID;
  Clipping clipping = Clipping::kOn;
};

/// Draws the state at the size of the item's overlay, and leaves the item as it was. `file` is
/// without a path when the item has no such state, and `kFailure` the answer when it has no area.
ErrorCode RenderItemToPng(const StatePicture& picture, const NativeOverlayContext& context,
                          LXFile& file);

/// The content of a container.
struct ContentPicture {
  UIDRef item;
  WideString name;
  PixelSize size;
  /// A side of 0 sets no limit.
  PixelSize maxTileSize = {};
};

struct ImageTileRecord {
  /// Within the whole picture.
  PixelRect rect;
  LXFile file;
};

/// Whether a picture in which nothing was drawn is wanted.
enum class BlankPicture : bool { kSkip, kKeep };

/// Appends a record for the file "NAME" or, when the picture is larger than a tile, for each of the
/// files "NAME_0", "NAME_1" and so on, row by row. `kInvalidArgumentErr` for a picture of 0 x 0.
ErrorCode RenderContentToPngFiles(const ContentPicture& picture, BlankPicture blankPicture,
                                  const NativeOverlayContext& context,
                                  std::vector<ImageTileRecord>& tiles);

}  // namespace brod
