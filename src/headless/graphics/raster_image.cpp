/*
 * Keeps an image as packed rows, as a drawing still to be played, or as drawn surfaces, and turns
 * one into another when a reader asks. Readers take `pendingMutex_` and go through `Settle`, which
 * plays the drawing and, if asked, unpacks it into `bytes_`; `DrawnRows` goes to `bands_` first
 * where it can. `rowsMade_` tells whether `bytes_` holds the pixels yet. Calls that change pixels
 * settle the rows first and only then drop the drawing.
 */
#include "headless/graphics/raster_image.h"

#include <algorithm>
#include <utility>

#include "headless/graphics/huge_pages.h"
#include "headless/graphics/photographic_fraction.h"
#include "headless/graphics/pixel_unpacking.h"

namespace headless {
namespace {

/// From this share of photograph on, JPEG saves more than its artefacts in the rest cost.
constexpr double kSmoothShare = 0.2;

}  // namespace

// A row is rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes. The
// allocation gives null instead of throwing, which `Create` tests, and the rows are not cleared.
RasterImage::RasterImage(std::uint32_t width, std::uint32_t height, const PixelFormat& format)
    : width_(width),
      height_(height),
      format_(format),
      rowSize_((width * format.BitsPerPixel() + kBitsPerByte - 1) / kBitsPerByte),
      bytes_(new (std::nothrow) std::uint8_t[rowSize_ * height]) {}

std::shared_ptr<RasterImage> RasterImage::Create(std::uint32_t width, std::uint32_t height,
                                                 const PixelFormat& format) {
  // Widened before multiplying, since 65536 by 65536 would wrap to 0 in 32 bits. 16384 by 16384 is
  // exactly the limit and passes.
  const std::uint64_t pixels = std::uint64_t{width} * height;
  if (pixels == 0 || pixels > kMaxImagePixels) return nullptr;
  std::shared_ptr<RasterImage> image(new RasterImage(width, height, format));
  if (!image->bytes_) return nullptr;
  PreferHugePages({image->bytes_.get(), image->rowSize_ * height});
  return image;
}

std::shared_ptr<RasterImage> RasterImage::CreateRgb(std::uint32_t width, std::uint32_t height,
                                                    bool alpha) {
  return Create(
      width, height,
      {.colorSpace = NewBaseColorSpace(ColorFamily::kRgb, alpha), .premultiplied = alpha});
}

void RasterImage::CopyFrom(cairo_surface_t* surface, std::uint32_t left, std::uint32_t top) {
  {
    const std::lock_guard lock(pendingMutex_);
    // The copy may cover only part of the image, so the pixels around it have to be in the rows
    // before the drawing is forgotten.
    Settle(true);
    ForgetDrawing();
  }
  // `left` and `top` must lie within the image, as the unsigned differences would wrap otherwise.
  // A surface 60 wide put at 70 in an image 100 wide gives 30 columns.
  const auto columns =
      std::min<std::uint32_t>(cairo_image_surface_get_width(surface), width_ - left);
  const auto rows = std::min<std::uint32_t>(cairo_image_surface_get_height(surface), height_ - top);
  const auto unpack = ColorSpace().hasAlpha ? UnpackWithAlpha : UnpackOnWhite;
  const std::size_t offset = std::size_t{left} * ColorSpace().NumComponents();
  for (std::uint32_t y = 0; y < rows; ++y) {
    unpack(SurfaceRow(surface, static_cast<int>(y)).data(), columns,
           &bytes_[(top + y) * rowSize_ + offset]);
  }
}

void RasterImage::TakeLater(SurfacePtr surface) {
  TakeLater([surface = std::move(surface)] { return surface; });
}

void RasterImage::TakeLater(std::function<SurfacePtr()> draw, RowsDrawer drawRows) {
  const std::lock_guard lock(pendingMutex_);
  pending_ = std::move(draw);
  // Bands hold pixels already put on white, so an image with alpha ignores `drawRows` and is
  // played whole.
  bands_ = drawRows && !ColorSpace().hasAlpha
               ? std::make_unique<DrawnBands>(width_, height_, std::move(drawRows))
               : nullptr;
  failed_ = false;
  drawn_ = nullptr;
  share_.reset();
  // True without bands, though nothing is drawn yet: `Settle` either unpacks straight into the
  // rows or sets this to false when it keeps the surface.
  rowsMade_ = !bands_;
  // Most such images are only ever read as drawn.
  if (bands_) bytes_.reset();
}

bool RasterImage::Failed() const {
  const std::lock_guard lock(pendingMutex_);
  if (!InBands()) Settle(false);
  return failed_;
}

DrawnBands::Band RasterImage::DrawnRows(std::uint32_t y) const {
  const std::lock_guard lock(pendingMutex_);
  if (InBands()) {
    DrawnBands::Band band = bands_->At(y);
    // Failing the image here drops the bands, so later calls find no pixels either and the drawing
    // is not tried again.
    if (!band.pixels) FailDrawing();
    return band;
  }
  Settle(false);
  // A whole drawing is handed out as one band that starts at row 0.
  return drawn_ && !failed_ ? DrawnBands::Band{drawn_, 0} : DrawnBands::Band{};
}

std::optional<double> RasterImage::KnownPhotographicShare() const {
  {
    // The lock ends with this block because `ShareOfRows` takes it again, for each `Row` and to
    // store the result.
    const std::lock_guard lock(pendingMutex_);
    if (share_ || !InBands()) return share_;
    share_ = bands_->PhotographicShare();
    if (share_) return share_;
  }
  // The patches would take so much of the drawing that it is made whole.
  return ShareOfRows();
}

double RasterImage::ShareOfRows() const {
  const std::size_t pixelSize = ColorSpace().NumComponents();
  const double share = PhotographicFraction(width_, height_, [&](const PixelRect& part) {
    // In a const method this is the reading `Row`; the other overload would forget the drawing.
    return Row(part.top).subspan(part.left * pixelSize, part.Width() * pixelSize);
  });
  const std::lock_guard lock(pendingMutex_);
  share_ = share;
  return share;
}

std::span<std::uint8_t> RasterImage::Row(std::uint32_t y) {
  const std::lock_guard lock(pendingMutex_);
  Settle(true);
  ForgetDrawing();
  return {&bytes_[y * rowSize_], rowSize_};
}

std::span<const std::uint8_t> RasterImage::Row(std::uint32_t y) const {
  const std::lock_guard lock(pendingMutex_);
  Settle(true);
  return {&bytes_[y * rowSize_], rowSize_};
}

void RasterImage::KeepRows() {
  // Out of memory, this throws, as making the image would have failed.
  if (!bytes_) bytes_.reset(new std::uint8_t[rowSize_ * height_]);
}

// Callers run `Settle(true)` first, or the pixels would be lost with the drawing. `failed_` is
// left as it is.
void RasterImage::ForgetDrawing() {
  pending_ = nullptr;
  bands_ = nullptr;
  drawn_ = nullptr;
  share_.reset();
}

void RasterImage::RowsFromWholeDrawing() const {
  // The bands stay set after the rows are made, so each later `Settle(true)` comes through here
  // again.
  if (rowsMade_) return;
  auto& self = const_cast<RasterImage&>(*this);
  const SurfacePtr surface = pending_();
  // No clipping here, unlike in `Settle`: the whole drawing must match the size that the bands
  // were set up with.
  if (!surface || cairo_image_surface_get_height(surface.get()) != int(height_) ||
      cairo_image_surface_get_width(surface.get()) != int(width_)) {
    return FailDrawing();
  }
  self.KeepRows();
  for (std::uint32_t y = 0; y < height_; ++y) {
    UnpackOnWhite(SurfaceRow(surface.get(), static_cast<int>(y)).data(), width_,
                  &self.bytes_[y * rowSize_]);
  }
  rowsMade_ = true;
  // From now on the drawn rows are these, which cost less than playing the bands back. Rows are
  // made so before anyone reads drawn ones, so each reader has the same pixels throughout.
  bands_ = std::make_unique<DrawnBands>(
      width_, height_,
      [this](std::uint32_t top, std::uint32_t count) { return BandOfRows(top, count); });
}

// Reads three bytes a pixel from `bytes_`, so it works only once `RowsFromWholeDrawing` has filled
// the rows, which is when it becomes the source of the bands.
SurfacePtr RasterImage::BandOfRows(std::uint32_t top, std::uint32_t count) const {
  SurfacePtr band = NewImageSurface(CAIRO_FORMAT_ARGB32, width_, count);
  if (!band) return nullptr;
  for (std::uint32_t y = 0; y < count; ++y) {
    const std::uint8_t* in = &bytes_[(top + y) * rowSize_];
    for (std::uint32_t& pixel : SurfaceRow(band.get(), static_cast<int>(y))) {
      pixel = PackPixel(in[0], in[1], in[2], kFullSample);
      in += 3;
    }
  }
  // cairo has to be told of pixels written past its own drawing calls.
  cairo_surface_mark_dirty(band.get());
  return band;
}

void RasterImage::FailDrawing() const {
  auto& self = const_cast<RasterImage&>(*this);
  pending_ = nullptr;
  bands_ = nullptr;
  self.KeepRows();
  failed_ = true;
  // Keeps `Settle` from unpacking a surface over the white rows.
  rowsMade_ = true;
  std::fill_n(self.bytes_.get(), rowSize_ * height_, kFullSample);
}

void RasterImage::Settle(bool rows) const {
  // Only the pixels change, and nobody can read them before this returns.
  auto& self = const_cast<RasterImage&>(*this);
  if (InBands()) {
    if (rows) RowsFromWholeDrawing();
    return;
  }
  // The drawing is taken out of `pending_` before it is called, so it is played once even if it
  // gives nothing.
  if (pending_) {
    // What the drawing holds goes with it, on this thread.
    SurfacePtr surface = std::exchange(pending_, nullptr)();
    if (!surface) return FailDrawing();
    // `DrawnRows` hands the surface out as it is, so only one of the exact size and format may be
    // kept; others are unpacked into the rows and clipped.
    const bool whole = cairo_image_surface_get_format(surface.get()) == CAIRO_FORMAT_ARGB32 &&
                       std::uint32_t(cairo_image_surface_get_width(surface.get())) == width_ &&
                       std::uint32_t(cairo_image_surface_get_height(surface.get())) == height_;
    if (!ColorSpace().hasAlpha && whole) {
      for (std::uint32_t y = 0; y < height_; ++y) {
        PutOnWhite(SurfaceRow(surface.get(), static_cast<int>(y)));
      }
      drawn_ = std::move(surface);
      rowsMade_ = false;
      // Most such images are only ever read as drawn.
      self.bytes_.reset();
    } else {
      // An earlier drawing may have let the rows' memory go.
      self.KeepRows();
      const auto unpack = ColorSpace().hasAlpha ? UnpackWithAlpha : UnpackOnWhite;
      const auto rowCount =
          std::min<std::uint32_t>(cairo_image_surface_get_height(surface.get()), height_);
      const auto columns =
          std::min<std::uint32_t>(cairo_image_surface_get_width(surface.get()), width_);
      for (std::uint32_t y = 0; y < rowCount; ++y) {
        unpack(SurfaceRow(surface.get(), static_cast<int>(y)).data(), columns,
               &self.bytes_[y * rowSize_]);
      }
    }
  }
  // The surface is opaque by now, so putting it on white again changes nothing. It stays in
  // `drawn_` for those who read drawn rows.
  if (rows && !rowsMade_) {
    self.KeepRows();
    for (std::uint32_t y = 0; y < height_; ++y) {
      UnpackOnWhite(SurfaceRow(drawn_.get(), static_cast<int>(y)).data(), width_,
                    &self.bytes_[y * rowSize_]);
    }
    rowsMade_ = true;
  }
}

bool RasterImage::IsSmooth() const {
  if (format_.bitsPerComponent != kBitsPerByte) return false;
  // A drawing that is yet to be made may need only a few of its rows made.
  const std::optional<double> share = KnownPhotographicShare();
  // A share of exactly a fifth counts as smooth. Only when no share is known are all the rows made
  // to find it.
  return (share ? *share : ShareOfRows()) >= kSmoothShare;
}

}  // namespace headless
