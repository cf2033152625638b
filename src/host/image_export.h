#pragma once

// The host's image exporters, and what they read.

#include "host/graphics.h"
#include "host/stream.h"

enum class ImageFormat : std::uint32_t { kJpeg = 0x1D02, kPng = 0x13C06 };

/// The longest side of a JPEG that the exporters write.
inline constexpr std::uint32_t kLongestJpegSide = 65500;

enum class ColorMode : std::int32_t { kGray = 1, kRgb = 2, kCmyk = 3, kLab = 4 };

enum class AlphaKind : std::int32_t { kStraight = 1, kPremultiplied = 2 };

inline AlphaKind AlphaKindOf(const PixelFormat& format) {
  return format.premultiplied ? AlphaKind::kPremultiplied : AlphaKind::kStraight;
}

/// Describes pixels to an exporter: those it is given, or those it is to write.
struct ImageAttributes {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t bitsPerComponent = 0;
  ColorMode colorMode = ColorMode::kGray;
  /// Of a pixel, with its alpha.
  std::uint32_t components = 0;
  /// In 65536ths of a pixel per inch, the same both ways.
  std::int64_t resolution = 0;
  /// The colour, in `colorMode`, that each value of a pixel's one sample stands for.
  std::vector<std::uint8_t> palette;
  /// Of a 1-bit grey image alone.
  std::optional<bool> zeroIsWhite;
  std::optional<AlphaKind> alphaKind;
};

inline constexpr std::int64_t kResolutionUnit = 65536;

/// Gives an image in blocks, as it is to be written.
class IRasterSource : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x1704};

  /// The block's rows, one after another, until the next call. Empty unless it is within the image.
  virtual std::span<const std::uint8_t> ReadBlock(const PixelRect& block) = 0;
};

/// What the host reads a placed image through.
class IImageStream : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40203};

  /// As `IRasterSource::ReadBlock`.
  virtual std::span<const std::uint8_t> ReadBlock(const PixelRect& block) = 0;
};

/// One end of the conversion that an export makes. The colour space has no alpha and no table.
struct ImageDescription {
  ImageAttributes attributes;
  ColorSpacePtr colorSpace;
};

/// The five row filters of PNG, from the lowest bit: none, sub, up, average and Paeth.
inline constexpr std::uint32_t kAllPngFilters = 0x1F;
inline constexpr std::uint32_t kLowestPngLevel = 1;
inline constexpr std::uint32_t kDefaultPngLevel = 5;
inline constexpr std::uint32_t kHighestPngLevel = 9;

struct PngSettings {
  bool alpha = false;
  /// The filters that may be used; 0 leaves the choice to the exporter.
  std::uint32_t filterMask = 0;
  std::uint32_t level = kDefaultPngLevel;
};

class IImageExport : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x177A};

  /// An opaque RGB image as an indexed one. Null for a photograph, and for too many colours.
  virtual ImagePtr ReduceToPalette(const PlexoImage& image) = 0;
  /// Whether a PNG can hold the image as indexes into a palette.
  virtual bool CanKeepPalette(const PlexoImage& image) const = 0;
  /// Nothing for a family whose colours need a table.
  virtual std::optional<ColorMode> GetColorMode(ColorFamily family) const = 0;

  /// Reads `image`, which `from` describes, and gives what `to` describes: 8-bit grey or RGB with
  /// straight alpha or on white, or indexes when both have a palette. Null when it cannot.
  virtual InterfacePtr<IRasterSource> NewSource(std::shared_ptr<const PlexoImage> image,
                                                const ImageDescription& from,
                                                const ImageDescription& to) = 0;

  // These write what `image` describes, with its profile. False when that or a write fails.

  [[nodiscard]] virtual bool ExportPng(IRasterSource& source, const ImageDescription& image,
                                       const PngSettings& settings, ITWStream& stream) = 0;
  /// The levels, from the lowest to the highest, at which `ExportPng` may write this image with
  /// `filterMask` in ways that differ: every level left out writes the file of the nearest listed
  /// one below it. Reads the source.
  virtual std::vector<std::uint32_t> DistinctPngLevels(IRasterSource& source,
                                                       const ImageDescription& image,
                                                       std::uint32_t filterMask) = 0;
  /// A JFIF file, at a quality from 0 to 8, of an image whose sides are at most `kLongestJpegSide`.
  [[nodiscard]] virtual bool ExportJpeg(IRasterSource& source, const ImageDescription& image,
                                        std::uint32_t quality, ITWStream& stream) = 0;

  /// Writes a grey or RGB image in the host's own way, which is as a PNG.
  [[nodiscard]] virtual bool WriteImage(std::shared_ptr<const PlexoImage> image,
                                        ITWStream& stream) = 0;
};

namespace host {

inline IImageExport& ImageExport() { return Service<IImageExport>(); }

}  // namespace host
