#pragma once

#include <vector>

#include "host/error_code.h"
#include "host/graphics.h"
#include "host/lx_file.h"
#include "host/uid.h"

namespace brod {

struct PDFThumbnailSettings {
  /// Points to the pixel.
  double scale = 3;
  LXFile folder{};
  WideString baseName = u"PDFThumb";
};

struct PDFThumbnailTile {
  /// Within the thumbnail of the whole area.
  PixelRect rect;
  LXFile file;
};

/// Draws the items within `area`, and writes one PNG for each of the tiles that cover it, in their
/// order: "PDFThumb.png" for a single one, and otherwise "PDFThumb1.png" and so on. Makes the
/// folder when it is missing. After a failure none of the files is left.
ErrorCode RenderPDFThumbnails(const UIDList& items, const TWRect& area,
                              const std::vector<TWRect>& tileRects,
                              const PDFThumbnailSettings& settings,
                              std::vector<PDFThumbnailTile>& thumbnails);

}  // namespace brod
