/*
 * Renders page items, pages and spreads into a `Raster` and encodes it as JPEG or PNG. A render
 * builds a `RenderRequest` and gives `RenderOffscreen` a callback that draws the spread, either
 * whole or once per item with a handler that keeps it to that item. The `...ToStream` forms then
 * pass the raster to `EncodeImage`. `itemsOnly_` is shared between calls: once `RenderItem` or
 * `RenderItemsToStream` has set it, later renders change their bounds, drawing or clipping, so the
 * order of calls matters.
 */
#include "rendering/document_rasterizer.h"

#include <fmt/core.h>

#include <algorithm>

#include "host/document.h"
#include "host/draw_manager.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/hierarchy.h"
#include "host/temporary_files.h"
#include "overlays/fpo_suppressor.h"
#include "rendering/item_clip_path.h"
#include "rendering/offscreen_render.h"
#include "rendering/raster_image_writer.h"
#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"

namespace brod {
namespace {

/// In points, on every side of what is rendered.
constexpr TWReal kRegionMargin = 5;

/// Draws an item in a region of its own, when the host says that it needs one.
class [[nodiscard]] ItemRegionScope : Pinned {
 public:
  // A spread gets no region, even when it is drawn as an item. The answer is kept in `open_`, so
  // the destructor closes exactly what was opened here.
  ItemRegionScope(ViewPort& viewPort, UIDRef item, const TWRect& bounds)
      : viewPort_(viewPort),
        open_(GetItemSpread(item) != item && host::DrawManager().NeedsRegion(item)) {
    if (!open_) return;
    // The negative inset grows the box by the margin: 100 x 50 points become 110 x 60.
    viewPort_.port.BeginRegion(bounds.Inset(-kRegionMargin));
    CountRegions(1);
  }
  ~ItemRegionScope() {
    if (!open_) return;
    viewPort_.port.EndRegion();
    CountRegions(-1);
  }

 private:
  // Adds to the count that the port already carries, so that nested regions add up and closing one
  // brings back the earlier number.
  void CountRegions(std::int32_t change) {
    IViewPortAttributes& attributes = *viewPort_.attributes;
    attributes.SetAttr(kOpenRegionsAttr, attributes.GetAttr(kOpenRegionsAttr) + change);
  }

  ViewPort& viewPort_;
  bool open_;
};

/// A handler that interrupts the drawing reports its reason itself, and the port keeps its errors.
void DrawSpread(ViewPort& viewPort, UIDRef spread) {
  host::DrawManager().Draw(viewPort, spread, kDrawForOutput);
}

void DrawItemAlone(ViewPort& viewPort, UIDRef spread, UIDRef item, const TWRect& bounds,
                   bool clip) {
  // These scopes end in reverse order: the port state comes back first and drops the clip, then
  // the region closes, then the handler goes. Neither clip nor handler thus reaches the next item
  // when `RenderItems` draws several into one port.
  const DrawEventHandlerScope onlyThis(host::CreateListHandler(kListedItemsHandlerClass, {item}));
  const ItemRegionScope region(viewPort, item, bounds);
  const PortStateScope state(viewPort.port);
  if (clip) ClipPortToItemOutline(viewPort.port, item);
  DrawSpread(viewPort, spread);
}

ErrorCode RenderItemToRaster(const RasterizerSettings& settings, UIDRef item,
                             const RenderRequest& request, Raster& raster, bool* blank) {
  const UIDRef spread = GetItemSpread(item);
  if (!spread) return kFailure;
  const IDataBase::SaveRestoreModifiedState modifiedState(*item.database);
  // A filter alone is enough for a suppressor, even with `suppressFPOs` off.
  const DrawEventHandlerScope fpoSuppressor(settings.suppressFPOs || settings.fpoFilter
                                                ? CreateFpoSuppressor(settings.fpoFilter)
                                                : nullptr);
  const auto draw = [&](ViewPort& viewPort) {
    if (request.itemsOnly) {
      DrawItemAlone(viewPort, spread, item, request.bounds, settings.clipItems);
    } else {
      DrawSpread(viewPort, spread);
    }
  };
  return RenderOffscreen(settings, request, draw, raster, blank);
}

TWRect Clipped(const TWRect& bounds, const std::optional<TWRect>& clip) {
  return clip ? Intersection(bounds, *clip) : bounds;
}

bool FitsJpeg(const PlexoImage& image) {
  return std::max(image.Width(), image.Height()) <= kLongestJpegSide;
}

ImageFormat ChooseFormat(RasterCompression compression, const PlexoImage& image) {
  // Auto takes JPEG only if every test passes, so an image with alpha, a palette or too long a
  // side becomes PNG. An explicit `kJpeg` skips the tests, and `EncodeImage` checks its size
  // afterwards.
  const bool suitsJpeg = compression == RasterCompression::kAuto && FitsJpeg(image) &&
                         !image.ColorSpace().hasAlpha &&
                         image.Format().bitsPerComponent == kBitsPerByte &&
                         image.ColorSpace().family != ColorFamily::kIndexed && image.IsSmooth();
  return compression == RasterCompression::kJpeg || suitsJpeg ? ImageFormat::kJpeg
                                                              : ImageFormat::kPng;
}

}  // namespace

void DocumentRasterizer::SetColorSpace(ColorSpacePtr colorSpace) {
  // Null passes too and brings back the default; with any other family the earlier setting stays.
  if (!colorSpace || colorSpace->family == ColorFamily::kRgb) {
    settings_.colorSpace = std::move(colorSpace);
  }
}

ErrorCode DocumentRasterizer::RenderItem(UIDRef item, PixelSize size, Raster& raster,
                                         const std::optional<TWRect>& clip, bool* blank) {
  itemsOnly_ = true;
  const RenderRequest request{.bounds = Clipped(GetItemBounds(item, BoundsOf::kOwnGeometry), clip),
                              .size = size,
                              .linearize = settings_.linearization != Linearization::kOff,
                              .itemsOnly = true};
  return RenderItemToRaster(settings_, item, request, raster, blank);
}

ErrorCode DocumentRasterizer::RenderItemToStream(UIDRef item, PixelSize size, ITWStream& stream,
                                                 const std::optional<TWRect>& clip, bool* blank) {
  Raster raster;
  BROD_TRY(RenderItem(item, size, raster, clip, blank));
  return EncodeImage(raster, stream);
}

ErrorCode DocumentRasterizer::RenderSpreadOrItem(UIDRef object, PixelSize size, Raster& raster,
                                                 const std::optional<TWRect>& clip, bool* blank) {
  // The spread test comes last and overrides the choice above: a spread is measured as a spread
  // even after `RenderItem` has set `itemsOnly_`.
  BoundsOf extent = itemsOnly_ ? BoundsOf::kOwnGeometry : BoundsOf::kItem;
  if (GetItemSpread(object) == object) extent = BoundsOf::kSpread;
  // Only `kOn` linearizes here, while the item methods accept anything but `kOff`. With the
  // default `kMsoOnly`, `RenderItem` linearizes and this method does not.
  const RenderRequest request{.bounds = Clipped(GetItemBounds(object, extent), clip),
                              .size = size,
                              .linearize = settings_.linearization == Linearization::kOn,
                              .itemsOnly = itemsOnly_};
  return RenderItemToRaster(settings_, object, request, raster, blank);
}

ErrorCode DocumentRasterizer::RenderSpreadOrItemToStream(UIDRef object, PixelSize size,
                                                         ITWStream& stream,
                                                         const std::optional<TWRect>& clip,
                                                         bool* blank) {
  Raster raster;
  BROD_TRY(RenderSpreadOrItem(object, size, raster, clip, blank));
  return EncodeImage(raster, stream);
}

ErrorCode DocumentRasterizer::RenderItems(const UIDList& items, PixelSize size,
                                          const std::optional<TWRect>& bounds, Raster& raster,
                                          bool* blank) {
  // The first item decides the spread and the database for the whole list, so all the items must
  // stand on one spread. An empty list fails here.
  const UIDRef spread = items.empty() ? UIDRef{} : GetItemSpread(items.front());
  if (!spread) return kFailure;
  const IDataBase::SaveRestoreModifiedState modifiedState(*spread.database);
  const RenderRequest request{.bounds = bounds ? *bounds : UnionItemBounds(items),
                              .size = size,
                              .linearize = settings_.linearization != Linearization::kOff,
                              .itemsOnly = itemsOnly_};
  const auto draw = [&](ViewPort& viewPort) {
    // Each item takes a pass of its own over the spread, which is what makes the list order hold.
    // Clipping needs `itemsOnly_` as well: a new rasterizer does not clip here, but
    // `RenderItemsToStream` sets the flag first.
    for (const UIDRef item : items) {
      DrawItemAlone(viewPort, spread, item, request.bounds, settings_.clipItems && itemsOnly_);
    }
  };
  return RenderOffscreen(settings_, request, draw, raster, blank);
}

ErrorCode DocumentRasterizer::RenderItemsToStream(const UIDList& items, PixelSize size,
                                                  const std::optional<TWRect>& bounds,
                                                  ITWStream& stream) {
  itemsOnly_ = true;
  Raster raster;
  BROD_TRY(RenderItems(items, size, bounds, raster));
  return EncodeImage(raster, stream);
}

ErrorCode DocumentRasterizer::EncodeImage(const Raster& raster, ITWStream& stream) const {
  if (!raster.image) return kFailure;
  // The host's writer gets the image as it is: the compression, palette and colour space steps
  // below do not apply to it.
  if (settings_.useHostImageExport) {
    return host::ImageExport().WriteImage(raster.image, stream) ? kSuccess : kFailure;
  }
  const ColorSpacePtr colorSpace = raster.colorSpace
                                       ? raster.colorSpace
                                       : CreateRgbColorSpace(raster.image->ColorSpace().hasAlpha);
  if (colorSpace->family != ColorFamily::kGray && colorSpace->family != ColorFamily::kRgb) {
    return kInvalidArgumentErr;
  }

  ImagePtr image = raster.image;
  // An explicit JPEG is not reduced to a palette. Otherwise a null result leaves the image as it
  // was, and an indexed one makes `ChooseFormat` answer PNG.
  if (settings_.compression != RasterCompression::kJpeg) {
    if (ImagePtr indexed = host::ImageExport().ReduceToPalette(*image)) image = std::move(indexed);
  }
  const ImageFormat format = ChooseFormat(settings_.compression, *image);
  // Only an explicit `kJpeg` can fail here, since auto has already tested the size.
  if (format == ImageFormat::kJpeg && !FitsJpeg(*image)) {
    return ErrorUtils::TWFailWithSubject(
        kInvalidArgumentErr,
        FromUtf8(fmt::format("A JPEG of {} x {} pixels is over the limit of {} pixels on a side",
                             image->Width(), image->Height(), kLongestJpegSide)));
  }
  const RasterEncodeOptions options{.jpegQuality = settings_.jpegQuality,
                                    .pngFilterMask = settings_.pngFilterMask,
                                    .optimize = settings_.pngOptimization};
  return WriteRasterImage(image, colorSpace, format, stream, options, settings_.resolution);
}

ErrorCode DocumentRasterizer::EncodeImageToFile(const Raster& raster, LXFile& file) const {
  const auto stream = host::Files().OpenWrite(file);
  if (!stream) return kCannotWriteFileErr;
  // From here on, each early return leaves the file to this guard, until `Keep` is called.
  TemporaryPath unfinished(file);
  const ErrorCode encoded = EncodeImage(raster, *stream);
  // Closing comes before the look at `encoded`, so the stream is closed on either path before the
  // guard acts. A failed close outranks an encoding error.
  if (!stream->Close()) return kCannotWriteFileErr;
  BROD_TRY(encoded);
  unfinished.Keep();
  FixImageFileExtension(file);
  return kSuccess;
}

std::unique_ptr<DocumentRasterizer> CreateDocumentRasterizer() {
  return std::make_unique<DocumentRasterizer>();
}

UIDRef GetItemSpread(UIDRef item) { return host::Hierarchy().GetSpread(item); }

TWRect UnionItemBounds(const UIDList& items) {
  TWRect bounds;
  for (const UIDRef item : items) {
    bounds = Union(bounds, GetItemBounds(item, BoundsOf::kOwnGeometry));
  }
  return bounds;
}

}  // namespace brod
