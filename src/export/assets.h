#pragma once

#include <cstdint>
#include <optional>

#include "host/lx_file.h"
#include "shared/image_files.h"
#include "shared/orientation.h"

namespace brod {

enum class AssetType : std::uint32_t { kNone = 0, kRaster = 1, kWeb = 2, kPdf = 3 };
enum class RenditionRole : std::uint32_t { kMain = 0, kThumbnail = 1, kScrubber = 2 };
/// How a web page is cut into screens.
enum class Pagination : std::uint32_t { kNone = 0, kLegacy = 1, kWsdk = 2 };

/// One file of an asset.
struct AssetRendition {
  LXFile file{};
  AssetType type = AssetType::kNone;
  PixelSize size{};
  /// Whether the overlays are drawn into it.
  bool includesOverlays = false;
  /// The page of a PDF file that holds it.
  std::uint32_t pdfPageNumber = 0;
  Pagination pagination = Pagination::kNone;
};

/// One page of the article, or one tile of a tall page.
struct Asset {
  Orientation orientation = Orientation::kPortrait;
  AssetRendition main{};
  std::optional<AssetRendition> thumbnail{};
  std::optional<AssetRendition> scrubber{};

  /// Replaces what the asset had in that role.
  void AddRendition(RenditionRole role, AssetRendition rendition);
  /// Null when the asset has nothing in that role.
  const AssetRendition* Rendition(RenditionRole role) const;
};

/// A file that the pages need, such as a style sheet or a font.
struct AssetDependency {
  LXFile file{};
  /// Its place among the page files; without one, the file's name.
  KPath relativePath{};
  bool compress = true;
};

}  // namespace brod
