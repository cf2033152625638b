/*
 * Draws page items and writes the pictures among the generated assets. Both entry points set up a
 * rasterizer, render, and pass the raster on to be encoded under a name that decides which earlier
 * file is replaced. A state is drawn as one picture at the size of its overlay; the content of a
 * container is drawn whole and then cut into tiles.
 */
#include "native/assets/item_pictures.h"

#include <algorithm>

#include "native/asset_files.h"
#include "native/overlay_geometry.h"
#include "native/overlay_names.h"
#include "rendering/rasterizer_config.h"
#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"

namespace brod {
namespace {

std::unique_ptr<DocumentRasterizer> NewItemRasterizer(const NativeOverlayContext& context,
                                                      Clipping clipping) {
  auto rasterizer = CreateDocumentRasterizer();
  rasterizer->SetResolution(static_cast<std::int32_t>(context.imageResolution));
  SetRasterColorSpace(*rasterizer, /*alpha=*/true);
  rasterizer->SetClipItems(clipping == Clipping::kOn);
  rasterizer->SetFilterToSpread(clipping == Clipping::kOn);
  if (context.targetViewerVersion >= kViewerVersion23) {
    rasterizer->SetLinearization(Linearization::kOff);
  }
  ApplyRasterizerConfig(*rasterizer, DrawPass::kAsset);
  return rasterizer;
}

ErrorCode WritePicture(const DocumentRasterizer& rasterizer, const Raster& raster,
                       const NativeOverlayContext& context, const WideString& name, LXFile& file) {
  // An earlier file of this name is gone from here on, even if the picture then cannot be written.
  // `file` is set after the encoding succeeds, so a failure leaves it as it was.
  auto target = PrepareAssetFile(context, name + u".png");
  if (!target || !raster.image) return kCannotWriteFileErr;
  BROD_TRY(rasterizer.EncodeImageToFile(raster, *target));
  file = *target;
  return kSuccess;
}

}  // namespace

ErrorCode RenderItemToPng(const StatePicture& picture, const NativeOverlayContext& context,
                          LXFile& file) {
  // Cleared first, so that no path from an earlier call is taken for this picture.
  file = {};
  const WideString name =
      MakeStateImageName(picture.item, picture.state, picture.page, context.orientation);
  if (name.empty()) return kSuccess;
  const TWRect bounds = GetOverlayBounds(picture.item, context.articleWidth);
  if (bounds.IsEmpty()) return kFailure;

  // The scope has to last until the rendering is done, since it keeps the wanted state active.
  const ActiveStateScope shown(picture.item, picture.state);
  return CatchGraphicsErrors([&] {
    const auto rasterizer = NewItemRasterizer(context, picture.clipping);
    Raster raster;
    BROD_TRY(rasterizer->RenderItem(picture.item, PixelSizeOf(bounds), raster));
    return WritePicture(*rasterizer, raster, context, name, file);
  });
}

ErrorCode RenderContentToPngFiles(const ContentPicture& picture, BlankPicture blankPicture,
                                  const NativeOverlayContext& context,
                                  std::vector<ImageTileRecord>& tiles) {
  if (picture.size == PixelSize()) return kInvalidArgumentErr;
  return CatchGraphicsErrors([&] {
    const auto rasterizer = NewItemRasterizer(context, Clipping::kOff);
    Raster whole;
    bool blank = false;
    // The null pointer for kKeep leaves `blank` false, so an empty picture is written like any
    // other. With kSkip it ends in success and no tiles.
    BROD_TRY(rasterizer->RenderItem(picture.item, picture.size, whole,
                                    GetPageItemSpreadBounds(picture.item),
                                    blankPicture == BlankPicture::kSkip ? &blank : nullptr));
    if (blank) return kSuccess;

    const std::vector<PixelRect> rects = CutIntoTiles(*whole.image, picture.maxTileSize);
    std::int32_t number = 0;
    for (const PixelRect& rect : rects) {
      // The copy takes over the raster's other settings, and the image alone is replaced. With
      // three tiles, "Body" gives "Body_0", "Body_1" and "Body_2"; a single one keeps the whole
      // image and the bare name.
      Raster tile = whole;
      WideString name = picture.name;
      if (rects.size() > 1) {
        tile.image = CropRasterImage(*whole.image, rect);
        AppendUnderscoreNumber(name, number++);
      }
      LXFile file;
      BROD_TRY(WritePicture(*rasterizer, tile, context, name, file));
      // Records of tiles written before a failure stay in `tiles`.
      tiles.push_back({rect, file});
    }
    return kSuccess;
  });
}

}  // namespace brod
