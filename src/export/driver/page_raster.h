#pragma once

#include <vector>

#include "export/export_context.h"
#include "host/uid.h"
#include "overlays/overlay_creator.h"
#include "shared/draw_pass.h"

namespace brod {

/// How a page is brought to a target size that has other proportions.
enum class TallImageMode {
  /// The target's width, and whatever height follows from it.
  kAllow,
  /// Likewise, cut into tiles of the target's height.
  kChop,
  /// Likewise, without what lies below the target's height.
  kTruncate,
  /// Just large enough to cover a square target, and then cut to it.
  kFill,
  /// Stretched over the target.
  kExact,
};

/// One render of a page.
struct PageRender {
  /// A page, or a whole spread.
  UIDRef page;
  /// Also decides the files' names.
  DrawPass pass = DrawPass::kAsset;
  PixelSize targetSize{};
  TallImageMode tallImageMode = TallImageMode::kAllow;
  /// Receives the overlays that the providers find; may be null.
  BaseOverlayCreator* builder = nullptr;
  /// When the tiles must match those of a PDF, their number: the last of them then takes in a
  /// remainder of up to three points. Otherwise 0.
  std::uint32_t expectedTiles = 0;
};

/// Draws the page with the setup providers listening, and appends the images that it writes into
/// the work folder to `files`. Without `files` nothing is written.
///
/// `kInvalidArgumentErr` when the page or the target has no area, `kOutOfMemory` when no image can
/// be that large.
ErrorCode RenderPageRaster(const ArticleExportContext& context, const PageRender& render,
                           std::vector<LXFile>* files);

/// Shows the providers the items of a page, by a tiny render that is thrown away.
ErrorCode DiscoverPageOverlays(const ArticleExportContext& context, UIDRef page,
                               BaseOverlayCreator& builder);

/// For the page images and thumbnails of the current orientation.
TallImageMode PageTallImageMode(const ArticleExportContext& context);

}  // namespace brod
