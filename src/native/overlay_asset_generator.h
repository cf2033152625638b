#pragma once

#include <cstdint>
#include <vector>

#include "rendering/pdf_export.h"

namespace brod {
inline namespace native_overlay {

struct AssetRequest {
  /// The item whose area is written.
  UIDRef item;
  /// What is left out of it.
  UIDList hiddenItems;
  PDFTileSize tileSize = kNoTiling;
  /// The resolution and the quality of the images in it.
  std::uint32_t resolution = 0;
  JpegQuality mode = JpegQuality::kMaximum;
  /// Page-image pixels per point.
  double scale = 1;
};

struct GeneratedAsset {
  LXFile file;
  /// The file's path from the generator's folder.
  KPath relativePath;
  /// One rectangle for each page of the file, row by row, in points.
  std::vector<TWRect> tiles;
};

/// Writes page items as asset files. The records of an export share one.
class IOverlayAssetGenerator : Pinned {
 public:
  virtual ~IOverlayAssetGenerator() = default;

  virtual ErrorCode Generate(const AssetRequest& request, GeneratedAsset& asset) = 0;
};

}  // namespace native_overlay
}  // namespace brod
