/*
 * Hands out blocks of an image's pixels in the layout that a second description asks for.
 * `NewRasterSource` first refuses descriptions that do not fit the image, and later reads rely on
 * that. A read either points straight into the image's row or builds the block row by row: unpack
 * the samples, split off alpha, stretch them or look them up, convert, then put alpha back or
 * blend it away. Some of the free functions look behind the interface, and give a plain fallback
 * answer for a source of another class.
 */
#include "headless/graphics/raster_source.h"

#include "headless/graphics/color_converter.h"
#include "headless/graphics/raster_image.h"
#include "headless/graphics/samples.h"
#include "headless/objects/host_object.h"

namespace headless {
namespace {

// Counts colour components only, without alpha; whatever is neither grey nor CMYK has three.
std::size_t ComponentsOf(ColorMode mode) {
  if (mode == ColorMode::kGray) return 1;
  return mode == ColorMode::kCmyk ? 4 : 3;
}

/// The colour space of the colours that `from` describes, once any palette has been applied.
ColorSpacePtr SpaceOfColors(const ImageDescription& from, const ImageDescription& to) {
  const PlexoColorSpace& space = *from.colorSpace;
  if (space.family != ColorFamily::kSeparation && space.family != ColorFamily::kDeviceN) {
    return from.colorSpace;
  }
  // Colorants come with a table of finished colours, or else they are the base's own components.
  return from.attributes.palette.empty() ? space.base : to.colorSpace;
}

class RasterSource final : public CTWUnknown<IRasterSource> {
 public:
  RasterSource(ITWUnknown& object, std::shared_ptr<const PlexoImage> image,
               const ImageDescription& from, const ImageDescription& to);

  std::span<const std::uint8_t> ReadBlock(const PixelRect& block) override;

  InterfacePtr<IRasterSource> Copy() const {
    return NewRasterSource(image_, fromDescription_, toDescription_);
  }

  bool Failed() const {
    const auto* image = dynamic_cast<const RasterImage*>(image_.get());
    return image && image->Failed();
  }

  /// The image, when what this reads is its RGB pixels as they are.
  const RasterImage* RgbAsItIs() const {
    const auto* image = dynamic_cast<const RasterImage*>(image_.get());
    const bool asItIs = verbatim_ && !keepsIndexes_ && to_.colorMode == ColorMode::kRgb &&
                        from_.components == 3 && to_.components == 3 && !from_.alphaKind;
    return asItIs ? image : nullptr;
  }

  const RasterImage* Drawn() const {
    const RasterImage* image = RgbAsItIs();
    // Asking must not play a band back: a page that is to be made whole would lose it.
    return image && image->HasDrawnRows() ? image : nullptr;
  }

 private:
  /// Each sample in a byte of its own.
  Colors ReadSamples(std::uint32_t y, std::uint32_t left, std::uint32_t right) const;
  /// Takes the alpha samples out of `samples`, which are straight afterwards.
  Colors SplitOffAlpha(Colors& samples) const;
  /// Gives what samples of a palette, or of fewer than 8 bits, stand for.
  Colors ToColors(Colors samples) const;
  void Append(const Colors& colors, const Colors& alphas);

  std::shared_ptr<const PlexoImage> image_;
  ImageDescription fromDescription_;
  ImageDescription toDescription_;
  ImageAttributes from_;
  ImageAttributes to_;
  ColorConverter convert_;
  // Set when both sides have a palette: samples then go out as indexes, unconverted. It is worked
  // out from `from_` and `to_`, so it must stay declared after them.
  bool keepsIndexes_;
  /// The image's own bytes are what is wanted.
  bool verbatim_;
  // Backs the spans of `ReadBlock` that cannot point into the image, so the next such read
  // overwrites them.
  Colors block_;
};

RasterSource::RasterSource(ITWUnknown& object, std::shared_ptr<const PlexoImage> image,
                           const ImageDescription& from, const ImageDescription& to)
    : CTWUnknown(object),
      image_(std::move(image)),
      fromDescription_(from),
      toDescription_(to),
      from_(from.attributes),
      to_(to.attributes),
      convert_(NewColorConverter(*SpaceOfColors(from, to), *to.colorSpace)),
      keepsIndexes_(!from_.palette.empty() && !to_.palette.empty()) {
  const bool sameColors = from_.palette.empty() && from_.components == to_.components &&
                          IsSameColor(*from.colorSpace, *to.colorSpace);
  // Premultiplied alpha rules out the shortcut, because those samples must be divided first. Kept
  // indexes need no matching colour spaces, as nothing converts them.
  verbatim_ = from_.bitsPerComponent == kBitsPerByte &&
              from_.alphaKind != AlphaKind::kPremultiplied && (keepsIndexes_ || sameColors);
}

std::span<const std::uint8_t> RasterSource::ReadBlock(const PixelRect& block) {
  if (block.IsEmpty() || block.right > from_.width || block.bottom > from_.height) return {};
  // One span can cover only one stretch of memory, so this is for single rows. With three
  // components, left 10 and width 5 give bytes 30 to 44 of the row.
  if (verbatim_ && block.Height() == 1) {
    const std::size_t pixelSize = from_.components;
    return image_->Row(block.top).subspan(block.left * pixelSize, block.Width() * pixelSize);
  }

  block_.clear();
  for (std::uint32_t y = block.top; y < block.bottom; ++y) {
    Colors samples = ReadSamples(y, block.left, block.right);
    if (keepsIndexes_) {
      block_.insert(block_.end(), samples.begin(), samples.end());
    } else {
      // There is one alpha for each pixel even when the image has none, since `Append` counts its
      // pixels by them. Alpha has to be out before `ToColors`, which would take it for a colour
      // sample or an index.
      const Colors alphas =
          from_.alphaKind ? SplitOffAlpha(samples) : Colors(block.Width(), kFullSample);
      Append(convert_(ToColors(std::move(samples))), alphas);
    }
  }
  return block_;
}

Colors RasterSource::ReadSamples(std::uint32_t y, std::uint32_t left, std::uint32_t right) const {
  const std::uint8_t* row = image_->Row(y).data();
  const std::size_t first = std::size_t{left} * from_.components;
  const std::size_t end = std::size_t{right} * from_.components;
  const std::size_t bits = from_.bitsPerComponent;
  if (bits == kBitsPerByte) return {row + first, row + end};

  Colors samples;
  for (std::size_t bit = first * bits; bit < end * bits; bit += bits) {
    // The first sample lies in the highest bits. At 2 bits, sample 5 starts at bit 10, so it is
    // byte 1 shifted right by 4. This holds for 1, 2 and 4 bits, where no sample crosses a byte.
    const std::size_t shift = kBitsPerByte - bits - bit % kBitsPerByte;
    samples.push_back(row[bit / kBitsPerByte] >> shift & ((1U << bits) - 1));
  }
  return samples;
}

Colors RasterSource::SplitOffAlpha(Colors& samples) const {
  const std::size_t colorSize = from_.components - 1;
  const bool premultiplied = from_.alphaKind == AlphaKind::kPremultiplied;
  Colors alphas(samples.size() / from_.components);
  const std::uint8_t* in = samples.data();
  std::uint8_t* out = samples.data();
  // Packs the colours together in place: two RGBA pixels shrink from 8 bytes to 6. `out` never
  // gets ahead of `in`, so nothing is overwritten before it was read.
  for (std::uint8_t& alpha : alphas) {
    alpha = in[colorSize];
    const bool divide = premultiplied && alpha != kFullSample;
    for (std::size_t at = 0; at < colorSize; ++at) {
      *out++ = divide ? Unpremultiply(in[at], alpha) : in[at];
    }
    in += colorSize + 1;
  }
  samples.resize(alphas.size() * colorSize);
  return alphas;
}

Colors RasterSource::ToColors(Colors samples) const {
  if (from_.bitsPerComponent != kBitsPerByte &&
      image_->ColorSpace().family != ColorFamily::kIndexed) {
    // Stretches samples to the full 8 bits: a 2-bit 1 becomes 85, or 170 when zero is white.
    // Indexes of an indexed image must stay as they are, or they would pick other palette entries.
    const unsigned highest = (1U << from_.bitsPerComponent) - 1;
    const bool inverted = from_.zeroIsWhite.value_or(false);
    for (std::uint8_t& sample : samples) {
      sample = (inverted ? highest - sample : sample) * kFullSample / highest;
    }
  }
  if (from_.palette.empty()) return samples;

  const std::size_t colorSize = ComponentsOf(from_.colorMode);
  // An index past the end takes the last colour: 12 bytes of RGB are four entries, so index 7
  // reads entry 3. The subtraction needs at least one whole entry, which `NewRasterSource` has
  // made sure of.
  const std::size_t last = from_.palette.size() / colorSize - 1;
  Colors colors;
  for (const std::size_t index : samples) {
    const std::uint8_t* color = &from_.palette[std::min(index, last) * colorSize];
    colors.insert(colors.end(), color, color + colorSize);
  }
  return colors;
}

void RasterSource::Append(const Colors& colors, const Colors& alphas) {
  const std::size_t colorSize = ComponentsOf(to_.colorMode);
  // Without room for alpha, the colour is laid over full samples: 100 at alpha 128 becomes 50 +
  // 127 = 177. The sum cannot pass 255, because the premultiplied sample is at most alpha.
  const bool keepsAlpha = to_.components > colorSize;
  const std::size_t start = block_.size();
  block_.resize(start + alphas.size() * to_.components);
  const std::uint8_t* in = colors.data();
  std::uint8_t* out = &block_[start];
  for (const std::uint8_t alpha : alphas) {
    for (std::size_t at = 0; at < colorSize; ++at, ++in) {
      *out++ = keepsAlpha ? *in : Premultiply(*in, alpha) + (kFullSample - alpha);
    }
    if (keepsAlpha) *out++ = alpha;
  }
}

// `ReadBlock` checks a block against the attributes alone and works out byte offsets from them, so
// a mismatch let through here could make it read past a row.
bool Describes(const ImageAttributes& attributes, const PlexoImage& image) {
  return attributes.width == image.Width() && attributes.height == image.Height() &&
         attributes.bitsPerComponent == image.Format().bitsPerComponent &&
         attributes.components == image.ColorSpace().NumComponents() &&
         attributes.alphaKind.has_value() == image.ColorSpace().hasAlpha;
}

}  // namespace

InterfacePtr<IRasterSource> NewRasterSource(std::shared_ptr<const PlexoImage> image,
                                            const ImageDescription& from,
                                            const ImageDescription& to) {
  const ImageAttributes& given = from.attributes;
  const ColorSpacePtr colors = SpaceOfColors(from, to);
  const bool indexed = image->ColorSpace().family == ColorFamily::kIndexed;
  const bool lacksPalette =
      given.palette.empty() ? indexed : given.palette.size() < ComponentsOf(given.colorMode);
  // The constructor dereferences the space from `SpaceOfColors` without asking, so a null one must
  // be turned away here. The component counts must agree too, for `ToColors` and `Append` step
  // through the converter's input and output by colour mode.
  if (!Describes(given, *image) || lacksPalette || !colors ||
      colors->NumColorComponents() != ComponentsOf(given.colorMode) ||
      to.colorSpace->NumColorComponents() != ComponentsOf(to.attributes.colorMode)) {
    return nullptr;
  }
  const auto object = HostObject::Create();
  return InterfacePtr<IRasterSource>(&object->Attach<RasterSource>(std::move(image), from, to));
}

const RasterImage* DrawnImageOf(IRasterSource& source) {
  const auto* own = dynamic_cast<const RasterSource*>(&source);
  return own ? own->Drawn() : nullptr;
}

double PhotographicFractionOf(IRasterSource& source, const ImageAttributes& image,
                              const RowPartReader& read) {
  const auto* own = dynamic_cast<const RasterSource*>(&source);
  const RasterImage* asItIs = own ? own->RgbAsItIs() : nullptr;
  // A known share of 0 is still an answer; only an absent one leads to reading the pixels.
  const std::optional<double> known = asItIs ? asItIs->KnownPhotographicShare() : std::nullopt;
  return known ? *known : PhotographicFraction(image.width, image.height, read);
}

// Drawing may be put off until pixels are needed, so the answer counts only once the rows were
// read.
bool LacksPixels(IRasterSource& source) {
  const auto* own = dynamic_cast<const RasterSource*>(&source);
  return own && own->Failed();
}

RowPartReader RowPartsOf(IRasterSource& source) {
  return [&source](const PixelRect& part) { return source.ReadBlock(part); };
}

RowPartReader DrawnRowParts(const RasterImage& image) {
  // The band that was read last is kept, for the next rows are mostly in it. A drawing that fails
  // part way gives blank rows from there on, and `LacksPixels` tells.
  return [&image, band = DrawnBands::Band(),
          blank = std::vector<std::uint32_t>()](const PixelRect& part) mutable {
    const auto holds = [&](std::uint32_t y) {
      // `y` is compared with the top first, or the unsigned subtraction would wrap. A band of 32
      // rows from 64 holds rows 64 to 95.
      return band.pixels && y >= band.top &&
             y - band.top < std::uint32_t(cairo_image_surface_get_height(band.pixels.get()));
    };
    if (!holds(part.top)) band = image.DrawnRows(part.top);
    std::span<const std::uint32_t> row;
    // Asked again, because the band just fetched may have no pixels.
    if (holds(part.top)) {
      row = SurfaceRow(band.pixels.get(), static_cast<int>(part.top - band.top));
    } else {
      blank.resize(image.Width());
      row = blank;
    }
    const auto pixels = row.subspan(part.left, part.Width());
    // Whole words go out as they lie in memory: on a little-endian machine, blue, green, red,
    // alpha. The span lasts until a later call replaces the band.
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                         pixels.size_bytes());
  };
}

InterfacePtr<IRasterSource> CopyRasterSource(IRasterSource& source) {
  const auto* own = dynamic_cast<const RasterSource*>(&source);
  return own ? own->Copy() : nullptr;
}

}  // namespace headless
