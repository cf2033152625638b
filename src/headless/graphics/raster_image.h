#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <variant>

#include "headless/graphics/cairo_support.h"
#include "headless/graphics/samples.h"
#include "headless/workers/drawn_bands.h"
#include "host/graphics.h"

namespace headless {

/// The most pixels that an image may have: a gigabyte of them.
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 28;

/// An image in memory, its rows one after another, whose pixels may come later from a drawing.
///
/// A page is recorded on the calling thread by its port (`NewRasterPort`), which hands the drawing
/// over with `TakeLater`, often to a worker that encodes it. The image is then in one of these
/// states. Readers only move it down the table; the owner's calls start it afresh.
///
///   state         | the pixels                          | entered by
///   ------------- | ----------------------------------- | ------------------------------------
///   own rows      | the rows                            | `Create`, `CopyFrom`, `Row` to change
///   whole to come | a drawing, played whole when read   | `TakeLater` of a short page
///   drawn whole   | that drawing on white; the rows are | the first read of a whole to come
///                 | made from it only when read         |
///   in bands      | a tall drawing, a band at a time as | `TakeLater` with `drawRows`
///                 | read (`DrawnBands`)                 |
///   rows of bands | the whole drawing's rows; the drawn | the first read of its rows
///                 | rows are made from them             |
///   failed        | white rows, and no drawn rows       | a drawing, or a band, that gave none
///
/// A page is short unless `SuitsBands`: telling its share of photograph would cost the whole
/// drawing anyway, so it is played whole and never a band first.
///
///   call                                         | thread
///   -------------------------------------------- | ------------------------------------------
///   `TakeLater`, `CopyFrom`, `Row` to change     | the owner's, while no other thread reads it
///   every other member                           | any, several at once
///
/// Each reader holds the image's lock while it makes what it needs, so a drawing is played on
/// whichever thread first needs it, under the lock, and at most once. What was made stays until
/// the owner changes it, so a row or a band that a reader was given never changes under it.
///
/// Ownership: the image owns the drawings that `TakeLater` gives it until it plays them; what they
/// hold goes on the thread that plays them. A band given out is shared with the image, which keeps
/// only the latest few.
///
/// A drawing that gives no surface, one of another size, or a band that cannot be made leaves the
/// image failed until the next `TakeLater`: `Failed` says so, the rows are white (the owner may
/// still change them), and bands given out earlier keep their pixels.
class RasterImage final : public PlexoImage {
 public:
  /// Null when it would have no pixels, or too many.
  static std::shared_ptr<RasterImage> Create(std::uint32_t width, std::uint32_t height,
                                             const PixelFormat& format);
  /// RGB, premultiplied when it has alpha.
  static std::shared_ptr<RasterImage> CreateRgb(std::uint32_t width, std::uint32_t height,
                                                bool alpha);

  /// Takes an image surface's pixels into that place of an image of `CreateRgb`, as far as they
  /// fit. Without alpha they are put on white. Owner only.
  void CopyFrom(cairo_surface_t* surface, std::uint32_t left = 0, std::uint32_t top = 0);
  /// The same for a surface of this image's size, whose pixels are taken only when they are first
  /// read, on whichever thread reads them. Nobody may draw on it afterwards. Owner only.
  void TakeLater(SurfacePtr surface);
  /// The same for the surface that `draw` gives: it is called when the pixels are first read, on
  /// whichever thread reads them, and nowhere else. When it gives none, the image is white and
  /// `Failed` says so. A tall image without alpha may be given `drawRows` as well, which gives rows
  /// of the same drawing: its drawn rows are then made a band at a time, as they are read
  /// (`DrawnBands`), and never all at once. Owner only.
  void TakeLater(std::function<SurfacePtr()> draw, RowsDrawer drawRows = nullptr);
  /// Whether pixels that came later could not be made, of those made so far.
  bool Failed() const;
  /// Whether `DrawnRows` gives pixels, as far as is known without playing back a band: a drawing
  /// in bands says yes, and should a band fail later, `DrawnRows` gives none and `Failed` tells.
  bool HasDrawnRows() const;
  /// Rows, row `y` among them, of pixels that came from a surface into an image of `CreateRgb`
  /// without alpha, as drawn and put on white: 0xffrrggbb each, blue first in memory, as libjpeg
  /// takes them without a copy and the PNG encoder a row at a time. No pixels for any other image,
  /// once its rows were changed, or when they cannot be made.
  DrawnBands::Band DrawnRows(std::uint32_t y) const;
  /// The `PhotographicFraction` of the pixels when `IsSmooth` found it already, or of a drawing
  /// in bands: from a few rows (`DrawnBands::PhotographicShare`), or else from the whole drawing,
  /// made at once. Nothing for any other image.
  std::optional<double> KnownPhotographicShare() const;

  std::uint32_t Width() const override { return width_; }
  std::uint32_t Height() const override { return height_; }
  const PixelFormat& Format() const override { return format_; }
  /// The drawn pixels no longer count: the row may change. Owner only.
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

  // The states of the table above.
  struct OwnRows {};
  struct WholeToCome {
    std::function<SurfacePtr()> draw;
  };
  struct DrawnWhole {
    SurfacePtr pixels;
    /// Whether the rows hold its pixels yet.
    bool rowsMade = false;
  };
  struct InBands {
    std::function<SurfacePtr()> whole;
    DrawnBands bands;
  };
  struct RowsOfBands {
    DrawnBands bands;
  };
  struct FailedDrawing {};
  using State = std::variant<OwnRows, WholeToCome, DrawnWhole, InBands, RowsOfBands, FailedDrawing>;

  /// What is made as the image is read, by readers that may come at once: the lock guards the rest.
  /// The rows are absent while the drawing is read only as drawn.
  struct Pixels {
    std::mutex lock;
    State state;
    std::unique_ptr<std::uint8_t[]> rows;
    /// The `PhotographicFraction` of the pixels, once it is known; it holds until they change.
    std::optional<double> share;
  };

  /// That part of the image, premultiplied. Null when there is no memory for it.
  SurfacePtr ToSurface(const PixelRect& part) const;
  /// That part of the image resampled at `scale`, from the source pixels that it samples alone.
  SurfacePtr ScalePart(const PixelRect& part, const ScaleFactors& scale,
                       cairo_filter_t filter) const;

  // Each of these wants `pixels_.lock` held.

  /// Plays a drawing to come, so that the state is no longer `WholeToCome`.
  void MakeDrawing() const;
  /// Makes the rows of whatever state, so that `Row` may read them.
  void MakeRows() const;
  /// The rows of the whole drawing of `InBands`.
  void RowsFromWholeDrawing() const;
  /// Rows `[top, top + count)` of an image without alpha, as drawn rows.
  SurfacePtr BandOfRows(std::uint32_t top, std::uint32_t count) const;
  /// Gives the rows their memory again, once it went because they were read only as drawn.
  void KeepRows() const;
  /// The pixels cannot be made: the image is white.
  void FailDrawing() const;
  /// Forgets what is to come: the rows are what counts now, failed or not.
  void ForgetDrawing();

  /// The `PhotographicFraction` of the rows, which it keeps. Without the lock.
  double ShareOfRows() const;

  std::uint32_t width_;
  std::uint32_t height_;
  PixelFormat format_;
  std::size_t rowSize_;
  /// Made on whichever thread reads first: no pixel changes for anyone who read it.
  mutable Pixels pixels_;
};

}  // namespace headless
