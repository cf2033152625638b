#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace headless {

class WorkPool;

/// The primaries and white point of a picture as xy chromaticities, with the exponent that its
/// samples were raised to (0.45455 for 1 / 2.2), as a PNG may give them in place of a profile.
struct Chromaticities {
  double whiteX = 0, whiteY = 0, redX = 0, redY = 0, greenX = 0, greenY = 0, blueX = 0, blueY = 0;
  double gamma = 0;
};

/// How samples of 0 to 1 give linear light, as an ICC profile's parametric curve of Little CMS's
/// type 5 does: (a x + b)^g + e from `d` on, and c x + f below it.
struct TransferCurve {
  double g = 1, a = 1, b = 0, c = 0, d = 0, e = 0, f = 0;
};

/// What a picture's samples are, for the profiles that can describe them.
enum class SampleKind { kGrayOrColor, kGray, kColor };

/// Turns the decoded samples of a picture into sRGB, as a colour-managed viewer shows them, row by
/// row and where they stand. A row holds 32-bit pixels: blue, green, red and alpha (which stays as
/// it is, and must not be premultiplied yet), or the four inks of a CMYK JPEG.
class PictureColors {
 public:
  /// For blue, green and red samples, or grey ones repeated in each of them, that `profile` (the
  /// bytes of an ICC profile) describes. Null when there is nothing to do: no profile, one that is
  /// sRGB, one of another colour space than `samples`, or one that cannot be read, which viewers
  /// pass over too.
  static std::unique_ptr<PictureColors> ForColors(std::string_view profile,
                                                  SampleKind samples = SampleKind::kGrayOrColor);
  /// Null when the numbers are not those of a picture's colours.
  static std::unique_ptr<PictureColors> ForChromaticities(const Chromaticities& given);
  /// The same with another transfer than a gamma, which `given.gamma` then does not give.
  static std::unique_ptr<PictureColors> ForChromaticities(const Chromaticities& given,
                                                          const TransferCurve& curve);
  /// For inks stored inverted, 255 for none, which is how nearly every CMYK JPEG holds them and how
  /// viewers read every one. Without a CMYK profile of its own, the picture's inks are those of the
  /// host's default press profile, or where that is not installed, each ink takes away its share
  /// of the light. The table of a profile is made once in a run, with `helpers` sharing that work
  /// when the caller's thread is none of theirs; what this gives may convert rows on several
  /// threads at once.
  static std::unique_ptr<PictureColors> ForInvertedInks(std::string_view profile,
                                                        WorkPool* helpers = nullptr);
  /// Makes what `ForInvertedInks` reads from the host's files, once, so that it reads nothing more
  /// and may be called on any thread afterwards.
  static void PrepareInks(WorkPool* helpers = nullptr);

  virtual ~PictureColors() = default;
  virtual void ConvertRow(std::span<std::uint32_t> row) const = 0;
};

}  // namespace headless
