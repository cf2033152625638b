/*
 * Draws a page at a size derived from a target and, when a file list is given, writes it as one
 * image or as tiles. RenderPageRaster settles the size, scales the rasterizer's resolution to it,
 * draws between two calls to the setup providers, and hands the raster to ImageWriter. The mode
 * decides which side of the target is kept and how much of the drawing is written. Discovery takes
 * the same path without a file list.
 */
#include "export/driver/page_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "export/driver/asset_names.h"
#include "host/progress.h"
#include "overlays/setup_provider.h"
#include "rendering/rasterizer_config.h"
#include "shared/bundler_configuration.h"
#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"
#include "shared/word_table.h"

namespace brod {
namespace {

constexpr TWReal kLastTileSlackPoints = 3;
/// A discovery render is this many times the page's proportions in lowest terms: 30 x 40 for 3:4.
constexpr std::uint32_t kDiscoveryMagnification = 10;
constexpr std::int32_t kLargestNumber = std::numeric_limits<std::int32_t>::max();

RasterCompression CompressionFor(AssetFormat format) {
  if (format == AssetFormat::kPng) return RasterCompression::kPng;
  return format == AssetFormat::kJpeg ? RasterCompression::kJpeg : RasterCompression::kAuto;
}

// The resolution set here is a base: RenderPageRaster reads it back and multiplies it by the scale
// of the drawing.
std::unique_ptr<DocumentRasterizer> MakeRasterizer(const ArticleExportContext& context,
                                                   DrawPass pass) {
  auto rasterizer = CreateDocumentRasterizer();
  rasterizer->SetResolution(static_cast<std::int32_t>(context.imageSizes.resolution));
  ApplyRasterizerConfig(*rasterizer, pass);
  rasterizer->SetCompression(CompressionFor(context.request->options.AssetFormat));
  rasterizer->SetJPEGQuality(context.request->options.JPEGQuality);
  return rasterizer;
}

/// What each pass makes, as its errors name it.
constexpr Word<DrawPass> kImageNames[] = {
    {u"The scrubber image", DrawPass::kScrubber},
    {u"The page image", DrawPass::kAsset},
    {u"The thumbnail", DrawPass::kThumbnail},
    {u"The table-of-contents image", DrawPass::kTableOfContents},
    {u"The page image", DrawPass::kDiscovery},
    {u"The page image", DrawPass::kPdf},
};

/// The size at which the page is drawn, before anything is cut. A side beyond counting is as long
/// as can be counted, which is more than can be drawn.
PixelSize DrawnSize(const PageRender& render, const TWRect& bounds) {
  // For a target of 768 x 1024 and a page of 600 x 1600 the width stays and the height becomes
  // 2048. A fill keeps the height of a wide page instead: 800 x 400 over a target of 200 x 200 is
  // drawn at 400 x 200.
  PixelSize size = render.targetSize;
  if (render.tallImageMode == TallImageMode::kExact) return size;

  const bool keepsHeight =
      render.tallImageMode == TallImageMode::kFill && bounds.Width() > bounds.Height() + kTolerance;
  const std::int64_t otherSide = (keepsHeight ? WidthForHeight(render.page, size.height)
                                              : HeightForWidth(render.page, size.width))
                                     .value_or(kLargestNumber);
  (keepsHeight ? size.width : size.height) =
      static_cast<std::uint32_t>(std::clamp<std::int64_t>(otherSide, 1, kLargestNumber));
  return size;
}

// The larger of the two scales counts: 1536 pixels over 768 points doubles 72 to 144. The limit
// comes before the cast, since converting a real number that is out of range is undefined.
std::int32_t ScaledResolution(std::int32_t resolution, PixelSize size, const TWRect& bounds) {
  const TWReal across = size.width / bounds.Width();
  const TWReal down = size.height / bounds.Height();
  const TWReal scale = down > across + kTolerance ? down : across;
  return static_cast<std::int32_t>(
      std::min<TWReal>(std::round(resolution * scale), kLargestNumber));
}

/// Writes the drawn page, or parts of it, into the work folder.
struct ImageWriter {
  const DocumentRasterizer& rasterizer;
  const Raster& raster;
  LXFile folder;
  WideString baseName;
  std::vector<LXFile>& files;

  ErrorCode Write(const PixelRect& area, const WideString& suffix = {}) const {
    const PlexoImage& image = *raster.image;
    // The left edge is not looked at, since the areas passed in start at 0. An area larger than
    // the image counts as the whole, so a truncated page that is lower than the target is written
    // as it is.
    const bool whole =
        area.top == 0 && area.right >= image.Width() && area.bottom >= image.Height();
    const Raster part{whole ? raster.image : CropRasterImage(image, area), raster.colorSpace};
    if (!part.image) return kFailure;

    LXFile file = folder / (baseName + suffix + u".png");
    BROD_TRY(rasterizer.EncodeImageToFile(part, file));
    files.push_back(std::move(file));
    return kSuccess;
  }
};

ErrorCode WriteTiles(const ImageWriter& writer, const PageRender& render, PixelSize size,
                     const TWRect& bounds) {
  const TWReal slack = std::ceil(size.width / bounds.Width() * kLastTileSlackPoints);
  for (std::uint32_t tile = 0, top = 0; top < size.height; ++tile) {
    // A long page in short tiles makes many files.
    BROD_TRY(host::CheckCancelled());
    std::uint32_t bottom = top + std::min(render.targetSize.height, size.height - top);
    // With two tiles of 1024 expected and two pixels to the point, a drawing 2052 high has 4
    // pixels left after the second tile. The slack is 6, so that tile takes them in. With 0
    // expected they become a third tile.
    if (tile + 1 == render.expectedTiles && size.height - bottom <= slack) bottom = size.height;
    BROD_TRY(writer.Write({0, top, size.width, bottom}, u"_" + IntegerText(tile)));
    top = bottom;
  }
  return kSuccess;
}

}  // namespace

ErrorCode RenderPageRaster(const ArticleExportContext& context, const PageRender& render,
                           std::vector<LXFile>* files) {
  if (!render.page) return kFailure;
  const TWRect bounds = GetItemBoundsByPreference(render.page);
  if (bounds.IsEmpty()) return kInvalidArgumentErr;
  const WideView image = FindWord(kImageNames, render.pass);
  // The target is checked before DrawnSize derives a side from it, and the derived size before
  // anything is drawn.
  BROD_TRY(CheckImageSize(image, render.targetSize));
  const PixelSize size = DrawnSize(render, bounds);
  BROD_TRY(CheckImageSize(image, size));

  const auto rasterizer = MakeRasterizer(context, render.pass);
  rasterizer->SetResolution(ScaledResolution(rasterizer->GetResolution(), size, bounds));
  const auto tellProviders = [&](auto call) {
    return CallSetupProviders(context.setupProviders, call, *render.page.database, render.page,
                              render.pass);
  };

  BROD_TRY(tellProviders(&IBroadsheetSetupProvider::BeginPageDraw));
  // Installed after BeginPageDraw and in force until the function returns. A failed render returns
  // before EndPageDraw is called.
  const InstallDrawEventDispatch dispatch(render.pass, context.setupProviders, render.builder);
  Raster raster;
  BROD_TRY(rasterizer->RenderSpreadOrItem(render.page, size, raster));
  BROD_TRY(tellProviders(&IBroadsheetSetupProvider::EndPageDraw));
  if (!files) return kSuccess;

  const ImageWriter writer{*rasterizer, raster, context.workFolder,
                           PageImageBaseName(context, render.pass), *files};
  if (render.tallImageMode == TallImageMode::kChop) {
    return WriteTiles(writer, render, size, bounds);
  }
  // Chopped pages have returned by now. Of the other modes only kAllow keeps the full drawing; the
  // rest are cut to the target from the top left.
  const PixelSize kept = render.tallImageMode == TallImageMode::kAllow ? size : render.targetSize;
  return writer.Write({0, 0, kept.width, kept.height});
}

ErrorCode DiscoverPageOverlays(const ArticleExportContext& context, UIDRef page,
                               BaseOverlayCreator& builder) {
  PixelSize size = context.imageSizes[context.currentOrientation].page;
  // Sides that hardly reduce, such as 595 and 842, would come out larger than the page image.
  if (const auto divisor = std::gcd(size.width, size.height); divisor > kDiscoveryMagnification) {
    // 768 and 1024 share the divisor 256, so the render is 30 x 40. A divisor of 10 or less would
    // not shrink the size, which then stays.
    size = {size.width / divisor * kDiscoveryMagnification,
            size.height / divisor * kDiscoveryMagnification};
  }
  return RenderPageRaster(
      context,
      {.page = page, .pass = DrawPass::kDiscovery, .targetSize = size, .builder = &builder},
      nullptr);
}

// A configured handling wins. Without one, a page is chopped when this orientation scrolls
// smoothly, and otherwise keeps its full height.
TallImageMode PageTallImageMode(const ArticleExportContext& context) {
  const bool scrolls =
      ScrollsSmoothly(context.request->options.SmoothScrolling, context.currentOrientation);
  const TallImageHandling handling =
      BundlerConfigurationFile::Instance().TallImageHandling.value_or(
          scrolls ? TallImageHandling::kChop : TallImageHandling::kAllow);
  if (handling == TallImageHandling::kChop) return TallImageMode::kChop;
  return handling == TallImageHandling::kTruncate ? TallImageMode::kTruncate
                                                  : TallImageMode::kAllow;
}

}  // namespace brod
