#pragma once

#include <functional>
#include <mutex>

#include "headless/graphics/cairo_support.h"
#include "headless/graphics/drawn_bands.h"
#include "headless/graphics/samples.h"
#include "host/graphics.h"

namespace headless {

/// The most pixels that an image may have: a gigabyte of them.
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 28;

/// An image in memory, its rows one after another.
class RasterImage final : public PlexoImage {
 public:
  /// Null when it would have no pixels, or too many.
  static std::shared_ptr<RasterImage> Create(std::uint32_t width, std::uint32_t height,
                                             const PixelFormat& format);
  /// RGB, premultiplied when it has alpha.
  static std::shared_ptr<RasterImage> CreateRgb(std::uint32_t width, std::uint32_t height,
                                                bool alpha);

  /// Takes an image surface's pixels into that place of an image of `CreateRgb`, as far as they
  /// fit. Without alpha they are put on white.
  void CopyFrom(cairo_surface_t* surface, std::uint32_t left = 0, std::uint32_t top = 0);
  /// The same for a surface of this image's size, whose pixels are taken only when they are first
  /// read, on whichever thread reads them. Nobody may draw on it afterwards.
  void TakeLater(SurfacePtr surface);
  /// The same for the surface that `draw` gives: it is called when the pixels are first read, on
  /// whichever thread reads them, and nowhere else. When it gives none, the image is white and
  /// `Failed` says so. An image without alpha may be given `drawRows` as well, which gives rows of
  /// the same drawing: its drawn rows are then made a band at a time, as they are read
  /// (`DrawnBands`), and never all at once.
  void TakeLater(std::function<SurfacePtr()> draw, RowsDrawer drawRows = nullptr);
  /// Whether pixels that came later could not be made, of those made so far.
  bool Failed() const;
  /// Rows, row `y` among them, of pixels that came from a surface into an image of `CreateRgb`
  /// without alpha, as drawn and put on white: 0xffrrggbb each, blue first in memory, as libjpeg
  /// and libpng can take them without a copy. No pixels for any other image, once its rows were
  /// changed, or when they cannot be made.
  DrawnBands::Band DrawnRows(std::uint32_t y) const;
  /// The `PhotographicFraction` of the pixels when `IsSmooth` found it already, or of a drawing
  /// that is made a band at a time: from a few rows (`DrawnBands::PhotographicShare`), or else from
  /// the whole drawing, made at once. Nothing for any other image.
  std::optional<double> KnownPhotographicShare() const;

  std::uint32_t Width() const override { return width_; }
  std::uint32_t Height() const override { return height_; }
  const PixelFormat& Format() const override { return format_; }
  /// The drawn pixels no longer count: the row may change.
  std::span<std::uint8_t> Row(std::uint32_t y) override;
  std::span<const std::uint8_t> Row(std::uint32_t y) const override;
  ImagePtr Resample(std::uint32_t width, std::uint32_t height, Resampling filter) const override;
  bool IsSmooth() const override;

 private:
  RasterImage(std::uint32_t width, std::uint32_t height, const PixelFormat& format);

  /// Source pixels to one pixel of a resampled image, across and down.
  struct ScaleFactors {
    double across;
    double down;
  };

  /// That part of the image, premultiplied. Null when there is no memory for it.
  SurfacePtr ToSurface(const PixelRect& part) const;
  /// That part of the image resampled at `scale`, from the source pixels that it samples alone.
  SurfacePtr ScalePart(const PixelRect& part, const ScaleFactors& scale,
                       cairo_filter_t filter) const;
  /// Makes the pixels that are to come, and the rows too if `rows`. With `pendingMutex_` held.
  void Settle(bool rows) const;
  /// Gives the rows their memory again, once it went because they were read only as drawn.
  void KeepRows();
  /// Whether what is to come is made a band at a time as its drawn rows are read.
  bool InBands() const { return pending_ && bands_; }
  /// Makes the rows from the whole drawing, unless they are made, and the drawn rows from them.
  void RowsFromWholeDrawing() const;
  /// Rows `[top, top + count)` of an image without alpha, as drawn rows.
  SurfacePtr BandOfRows(std::uint32_t top, std::uint32_t count) const;
  /// The `PhotographicFraction` of the rows, which it keeps.
  double ShareOfRows() const;
  /// The pixels cannot be made: the image is white.
  void FailDrawing() const;
  /// Forgets what is to come: the rows are what counts now.
  void ForgetDrawing();

  std::uint32_t width_;
  std::uint32_t height_;
  PixelFormat format_;
  std::size_t rowSize_;
  std::unique_ptr<std::uint8_t[]> bytes_;
  /// Guards what follows: threads that read the image may come at once.
  mutable std::mutex pendingMutex_;
  mutable std::function<SurfacePtr()> pending_;
  mutable std::unique_ptr<DrawnBands> bands_;
  /// The `PhotographicFraction` of the pixels, once it is known; it holds until they change.
  mutable std::optional<double> share_;
  mutable bool failed_ = false;
  /// The pixels as drawn, put on white, for an image without alpha.
  mutable SurfacePtr drawn_;
  /// Whether `bytes_` holds the pixels of `drawn_` or of the bands, or there are none.
  mutable bool rowsMade_ = true;
};

}  // namespace headless
