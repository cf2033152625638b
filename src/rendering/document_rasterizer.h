#pragma once

#include <memory>
#include <optional>

#include "host/error_code.h"
#include "host/image_export.h"
#include "host/uid.h"
#include "host/view_port.h"
#include "rendering/raster_images.h"
#include "shared/export_options.h"
#include "shared/image_files.h"
#include "shared/overlay_filters.h"

namespace brod {

enum class RasterCompression : std::int32_t {
  kJpeg = 0,
  kPng = 1,
  /// JPEG for an opaque image that is like a photograph, else PNG.
  kAuto = 2,
};

enum class Linearization : std::int32_t {
  kOn = 0,
  kOff = 1,
  /// For items, but not for pages and spreads.
  kMsoOnly = 2,
};

struct RasterizerSettings {
  /// Null for sRGB without alpha.
  ColorSpacePtr colorSpace;
  /// The drawing is this much larger than asked, and is then resampled.
  TWReal scale = 1;
  Resampling resampling = Resampling::kBicubic;
  RasterCompression compression = RasterCompression::kAuto;
  bool pngOptimization = false;
  JpegQuality jpegQuality = JpegQuality::kHigh;
  std::uint32_t enabledPortOptions = 0;
  std::uint32_t disabledPortOptions = 0;
  /// Without a filter, leaves out every placeholder.
  bool suppressFPOs = false;
  /// Clips an item to the frames that it stands in.
  bool clipItems = true;
  bool useHostImageExport = false;
  /// Draws, and offers to the handlers, only the items that meet the rendered area.
  bool filterToSpread = true;
  Linearization linearization = Linearization::kMsoOnly;
  std::uint32_t pngFilterMask = 0;
  FPOFilterPtr fpoFilter;
  /// In pixels per inch.
  std::int32_t resolution = kPointsPerInch;
};

/// What a render gives.
struct Raster {
  ImagePtr image;
  ColorSpacePtr colorSpace;
};

/// `kSuccess` when an image of `size`, drawn at `scale` times that size and then resampled, can be
/// made. Otherwise `kInvalidArgumentErr`, whose text then starts with `what` ("The thumbnail") and
/// says that it would be empty, or over the host's limit of pixels.
ErrorCode CheckImageSize(WideView what, PixelSize size, TWReal scale = 1);

/// Draws a page, a spread or page items into an image, and encodes images as PNG or JPEG.
///
/// A render answers `kFailure` for an empty area, and `CheckImageSize`'s code for a size or scale
/// that no image can have. When it fails, `raster` is untouched. It leaves the document's
/// modified flag as it was. `CVXLError` passes through; see `CatchGraphicsErrors`.
class DocumentRasterizer {
 public:
  using SuppressedFPOFilter = brod::SuppressedFPOFilter;

  void SetScale(TWReal scale) { settings_.scale = scale; }
  TWReal GetScale() const { return settings_.scale; }
  void SetResampling(Resampling filter) { settings_.resampling = filter; }
  Resampling GetResampling() const { return settings_.resampling; }
  void SetCompression(RasterCompression compression) { settings_.compression = compression; }
  RasterCompression GetCompression() const { return settings_.compression; }
  void SetPNGOptimization(bool on) { settings_.pngOptimization = on; }
  bool GetPNGOptimization() const { return settings_.pngOptimization; }
  void SetJPEGQuality(JpegQuality quality) { settings_.jpegQuality = quality; }
  JpegQuality GetJPEGQuality() const { return settings_.jpegQuality; }
  void SetEnabledPortOptions(std::uint32_t bits) { settings_.enabledPortOptions = bits; }
  std::uint32_t GetEnabledPortOptions() const { return settings_.enabledPortOptions; }
  void SetDisabledPortOptions(std::uint32_t bits) { settings_.disabledPortOptions = bits; }
  std::uint32_t GetDisabledPortOptions() const { return settings_.disabledPortOptions; }
  void SetSuppressFPOs(bool on) { settings_.suppressFPOs = on; }
  bool GetSuppressFPOs() const { return settings_.suppressFPOs; }
  void SetClipItems(bool on) { settings_.clipItems = on; }
  bool GetClipItems() const { return settings_.clipItems; }
  void SetFilterToSpread(bool on) { settings_.filterToSpread = on; }
  bool GetFilterToSpread() const { return settings_.filterToSpread; }
  void SetFPOFilter(FPOFilterPtr filter) { settings_.fpoFilter = std::move(filter); }
  FPOFilterPtr GetFPOFilter() const { return settings_.fpoFilter; }
  void SetUseHostImageExport(bool on) { settings_.useHostImageExport = on; }
  bool GetUseHostImageExport() const { return settings_.useHostImageExport; }
  void SetPNGFilterMask(std::uint32_t mask) { settings_.pngFilterMask = mask & kAllPngFilters; }
  std::uint32_t GetPNGFilterMask() const { return settings_.pngFilterMask; }
  /// Ignores a colour space that is not RGB.
  void SetColorSpace(ColorSpacePtr colorSpace);
  ColorSpacePtr GetColorSpace() const { return settings_.colorSpace; }
  void SetResolution(std::int32_t resolution) { settings_.resolution = resolution; }
  std::int32_t GetResolution() const { return settings_.resolution; }
  void SetLinearization(Linearization mode) { settings_.linearization = mode; }
  Linearization GetLinearization() const { return settings_.linearization; }

  // The area that is drawn is stretched over `size`. Rectangles are in spread coordinates; `clip`
  // narrows the area, and `blank` learns whether nothing at all was drawn. A `...ToStream` form
  // encodes the picture into `stream`, which stays open: nothing is written when the drawing fails,
  // and a failed encoding may leave part of an image there.

  /// The item and its descendants alone. From then on this rasterizer draws every object that way.
  ErrorCode RenderItem(UIDRef item, PixelSize size, Raster& raster,
                       const std::optional<TWRect>& clip = {}, bool* blank = nullptr);
  ErrorCode RenderItemToStream(UIDRef item, PixelSize size, ITWStream& stream,
                               const std::optional<TWRect>& clip = {}, bool* blank = nullptr);

  /// All that lies within the bounds of a spread, a page or an item.
  ErrorCode RenderSpreadOrItem(UIDRef object, PixelSize size, Raster& raster,
                               const std::optional<TWRect>& clip = {}, bool* blank = nullptr);
  ErrorCode RenderSpreadOrItemToStream(UIDRef object, PixelSize size, ITWStream& stream,
                                       const std::optional<TWRect>& clip = {},
                                       bool* blank = nullptr);

  /// The items in list order, within `bounds` or else their own. Placeholders are drawn.
  ErrorCode RenderItems(const UIDList& items, PixelSize size, const std::optional<TWRect>& bounds,
                        Raster& raster, bool* blank = nullptr);
  ErrorCode RenderItemsToStream(const UIDList& items, PixelSize size,
                                const std::optional<TWRect>& bounds, ITWStream& stream);

  /// `kInvalidArgumentErr` for a colour space that is neither grey nor RGB.
  ErrorCode EncodeImage(const Raster& raster, ITWStream& stream) const;
  /// On success `file` has been renamed to the extension of what was written; on failure it is
  /// gone. `kCannotWriteFileErr` when it cannot be written.
  ErrorCode EncodeImageToFile(const Raster& raster, LXFile& file) const;

 private:
  RasterizerSettings settings_;
  bool itemsOnly_ = false;
};

std::unique_ptr<DocumentRasterizer> CreateDocumentRasterizer();

/// The spread that holds a page or an item, a spread itself, or the null reference.
UIDRef GetItemSpread(UIDRef item);
/// The box around the items, in spread coordinates; empty for none.
TWRect UnionItemBounds(const UIDList& items);

}  // namespace brod
