/*
 * Converts rows of 32-bit pixels, from a colour profile, stated primaries or inverted inks, to
 * sRGB. The factories of PictureColors choose the converter: RGB and grey go through a Little CMS
 * transform, inks through a table or plain arithmetic. ForColors and ForChromaticities return null
 * when they have no conversion to offer, while ForInvertedInks falls back until it has one. Ink
 * tables are shared by the whole process: one default, made on first use, and a few for profiles
 * that pictures carried.
 */
#include "headless/graphics/picture_colors.h"

#include <lcms2.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "headless/graphics/ink_table.h"
#include "headless/graphics/samples.h"
#include "host/file_system.h"

namespace headless {
namespace {

using ProfileHandle = std::unique_ptr<void, decltype(&cmsCloseProfile)>;
using TransformPtr = std::unique_ptr<void, decltype(&cmsDeleteTransform)>;

constexpr std::size_t kMaxProfileSize = std::size_t{16} << 20;
/// Relative to each folder of the system's data.
constexpr WideView kDefaultInkProfile = u"color/icc/ghostscript/default_cmyk.icc";
/// The grey of each pixel is its first byte, blue; the other three follow it.
constexpr cmsUInt32Number kGrayInBgra =
    COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | EXTRA_SH(3);
// Alpha is the top byte of the pixel read as one word, which on a little-endian machine is the
// fourth byte of TYPE_BGRA_8.
constexpr std::uint32_t kAlphaMask = 0xFF000000;
constexpr std::uint32_t kColorMask = 0x00FFFFFF;

ProfileHandle Own(cmsHPROFILE profile) { return {profile, cmsCloseProfile}; }

ProfileHandle Open(std::string_view bytes) {
  // Null stands for no profile from here on, and the callers test for it; the handle does not call
  // its deleter on null.
  if (bytes.empty()) return Own(nullptr);
  return Own(cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
}

/// Whether the primaries and curves of `profile` take each of a few colours to itself in sRGB.
bool KeepsSrgbColors(cmsHPROFILE profile) {
  const ProfileHandle srgb = Own(cmsCreate_sRGBProfile());
  const TransformPtr transform(cmsCreateTransform(profile, TYPE_RGB_8, srgb.get(), TYPE_RGB_8,
                                                  INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE),
                               cmsDeleteTransform);
  if (!transform) return false;
  // The greys test the curves and the pure colours the primaries.
  constexpr std::uint8_t kProbes[][3] = {{16, 16, 16},    {64, 64, 64},   {128, 128, 128},
                                         {192, 192, 192}, {255, 0, 0},    {0, 255, 0},
                                         {0, 0, 255},     {255, 255, 255}};
  constexpr int kCount = std::size(kProbes);
  std::uint8_t converted[kCount][3] = {};
  cmsDoTransform(transform.get(), kProbes, converted, kCount);
  constexpr int kLevels = 2;
  for (int at = 0; at < kCount; ++at) {
    for (int channel = 0; channel < 3; ++channel) {
      // A linear profile fails here: it takes a grey of 128 to about 188, far more than 2 levels
      // away. A result of 130 would still pass.
      if (std::abs(converted[at][channel] - kProbes[at][channel]) > kLevels) return false;
    }
  }
  return true;
}

/// Cameras and encoders write sRGB under this description, and converting it would change nothing.
/// Tools that keep linear light name their profiles after sRGB too, so one of primaries and curves
/// must show that they are sRGB's.
bool IsSrgb(cmsHPROFILE profile) {
  constexpr std::size_t kLength = 64;
  char text[kLength] = {};
  // The text starts zeroed, so a profile without a description leaves it empty and is not taken
  // for sRGB.
  cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, kLength);
  if (!std::string_view(text).starts_with("sRGB")) return false;
  // A profile built on lookup tables is accepted by its description alone; only one of primaries
  // and curves goes on to the probes.
  return !cmsIsMatrixShaper(profile) || KeepsSrgbColors(profile);
}

/// Alpha stays as it was.
class ProfileColors final : public PictureColors {
 public:
  explicit ProfileColors(TransformPtr transform) : transform_(std::move(transform)) {}

  void ConvertRow(std::span<std::uint32_t> row) const override {
    // This scratch row is reused between calls and changes even though the method is const, so one
    // object must not convert rows on two threads at once.
    converted_.resize(row.size());
    cmsDoTransform(transform_.get(), row.data(), converted_.data(),
                   static_cast<cmsUInt32Number>(row.size()));
    for (std::size_t x = 0; x < row.size(); ++x) {
      // The transform does not carry the fourth byte over, so alpha comes from the source pixel:
      // 0x80112233 converted to the colour 0x445566 becomes 0x80445566.
      row[x] = (row[x] & kAlphaMask) | (converted_[x] & kColorMask);
    }
  }

 private:
  TransformPtr transform_;
  mutable std::vector<std::uint32_t> converted_;
};

class TabledInks final : public PictureColors {
 public:
  explicit TabledInks(std::shared_ptr<const InkTable> table) : table_(std::move(table)) {}

  void ConvertRow(std::span<std::uint32_t> row) const override { table_->ConvertRow(row); }

 private:
  std::shared_ptr<const InkTable> table_;
};

/// Inks that are inverted leave their colour where an opaque pixel of Cairo's keeps its alpha.
class ArithmeticInks final : public PictureColors {
 public:
  void ConvertRow(std::span<std::uint32_t> row) const override {
    for (std::uint32_t& pixel : row) {
      const auto light = [&](int shift) {
        // An inverted sample is the light that its ink lets through, and the top byte is that of
        // black. Each colour is scaled by it: 200 under a black of 128 gives about 100, and a
        // black of 0 gives 0.
        return Premultiply(pixel >> shift & kFullSample, pixel >> 24);
      };
      pixel = PackPixel(light(0), light(8), light(16));
    }
  }
};

std::unique_ptr<PictureColors> Converting(const ProfileHandle& from, cmsUInt32Number format) {
  if (!from) return nullptr;
  const ProfileHandle srgb = Own(cmsCreate_sRGBProfile());
  // The transform keeps what it needs, so both profiles may be closed once it exists.
  TransformPtr transform(
      cmsCreateTransform(from.get(), format, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, 0),
      cmsDeleteTransform);
  if (!transform) return nullptr;
  return std::make_unique<ProfileColors>(std::move(transform));
}

std::optional<std::string> ReadDefaultInkProfile() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // An empty variable counts as unset, and the usual two folders are then searched.
  const WideString folders =
      dirs && *dirs ? FromUtf8(dirs) : WideString(u"/usr/local/share:/usr/share");
  // The folders are tried in the order listed, and the first that yields the file wins.
  for (const WideString& folder : Split(folders, u':')) {
    if (auto bytes = host::ReadFile(LXFile(folder) / kDefaultInkProfile, kMaxProfileSize)) {
      return bytes;
    }
  }
  return std::nullopt;
}

std::shared_ptr<const InkTable> InkTableOf(const ProfileHandle& profile, WorkPool* helpers) {
  // A profile of anything but CMYK gives no table, just as an unreadable one does, and the caller
  // then moves on to the default.
  if (!profile || cmsGetColorSpace(profile.get()) != cmsSigCmykData) return nullptr;
  return InkTable::Build(profile.get(), helpers);
}

/// Each table takes some hundredths of a second to make, so it is made once for its profile.
const std::shared_ptr<const InkTable>& DefaultInkTable(WorkPool* helpers) {
  // Threads that arrive during the first call wait for it. Its outcome lasts for the whole
  // process, even a null one, so a missing profile is not searched for again, and the helpers of
  // later calls go unused.
  static const std::shared_ptr<const InkTable> table =
      InkTableOf(Open(ReadDefaultInkProfile().value_or("")), helpers);
  return table;
}

/// The tables of the profiles that pictures carried, the latest last. A picture's profile is
/// most often that of the pictures beside it.
class EmbeddedInkTables {
 public:
  std::shared_ptr<const InkTable> Of(std::string_view profile, WorkPool* helpers) {
    // The lock is held while a table is built, so a second thread with the same profile waits and
    // then finds the table instead of building its own.
    const std::lock_guard lock(mutex_);
    const auto found = std::ranges::find(tables_, profile, &Known::profile);
    if (found != tables_.end()) return found->table;
    std::shared_ptr<const InkTable> table = InkTableOf(Open(profile), helpers);
    // The first entry is the one added longest ago, as a hit does not move an entry: after A, B, C
    // and D, adding E drops A. Converters that still use A's table share its ownership and keep it
    // alive.
    if (tables_.size() == kMostKept) tables_.erase(tables_.begin());
    // A null table is kept too, so a profile that gives none is not opened again for the next
    // picture.
    tables_.push_back({std::string(profile), table});
    return table;
  }

 private:
  static constexpr std::size_t kMostKept = 4;
  struct Known {
    std::string profile;
    std::shared_ptr<const InkTable> table;
  };

  std::mutex mutex_;
  std::vector<Known> tables_;
};

EmbeddedInkTables& EmbeddedTables() {
  static EmbeddedInkTables tables;
  return tables;
}

}  // namespace

std::unique_ptr<PictureColors> PictureColors::ForColors(std::string_view profile,
                                                        SampleKind samples) {
  const ProfileHandle handle = Open(profile);
  // Null tells the caller that there is nothing to convert with: no readable profile, or colours
  // that are sRGB already.
  if (!handle || IsSrgb(handle.get())) return nullptr;
  switch (cmsGetColorSpace(handle.get())) {
    case cmsSigRgbData:
      if (samples == SampleKind::kGray) return nullptr;
      return Converting(handle, TYPE_BGRA_8);
    case cmsSigGrayData:
      // The grey format reads only the blue byte, so colour samples would lose their red and
      // green.
      if (samples == SampleKind::kColor) return nullptr;
      return Converting(handle, kGrayInBgra);
    default:
      return nullptr;
  }
}

std::unique_ptr<PictureColors> PictureColors::ForChromaticities(const Chromaticities& given) {
  // Written as a negation so that a gamma that is not a number is refused along with zero and
  // negative ones.
  if (!(given.gamma > 0)) return nullptr;
  // The given gamma is the encoding exponent, and the curve needs its inverse: 0.45455 becomes
  // about 2.2.
  return ForChromaticities(given, {.g = 1 / given.gamma});
}

std::unique_ptr<PictureColors> PictureColors::ForChromaticities(const Chromaticities& given,
                                                                const TransferCurve& curve) {
  if (!(given.whiteY > 0)) return nullptr;
  const cmsCIExyY white{given.whiteX, given.whiteY, 1};
  const cmsCIExyYTRIPLE primaries{
      {given.redX, given.redY, 1}, {given.greenX, given.greenY, 1}, {given.blueX, given.blueY, 1}};
  constexpr int kOffsetCurves = 5;
  // Little CMS expects this order. From d upwards the curve is (a x + b) to the power g, plus e;
  // below d it is c x + f. With sRGB's c of 1/12.92 and d of 0.04045, an input of 0.02 gives about
  // 0.00155.
  const double parameters[] = {curve.g, curve.a, curve.b, curve.c, curve.d, curve.e, curve.f};
  using CurveHandle = std::unique_ptr<cmsToneCurve, decltype(&cmsFreeToneCurve)>;
  const CurveHandle built(cmsBuildParametricToneCurve(nullptr, kOffsetCurves, parameters),
                          cmsFreeToneCurve);
  if (!built) return nullptr;
  // One curve serves all three channels and is freed only when this method returns, after the
  // transform has been made.
  cmsToneCurve* curves[] = {built.get(), built.get(), built.get()};
  return Converting(Own(cmsCreateRGBProfile(&white, &primaries, curves)), TYPE_BGRA_8);
}

std::unique_ptr<PictureColors> PictureColors::ForInvertedInks(std::string_view profile,
                                                              WorkPool* helpers) {
  std::shared_ptr<const InkTable> table =
      profile.empty() ? nullptr : EmbeddedTables().Of(profile, helpers);
  // Reached both without a profile and with one that gave no table. Only when the system has no
  // usable default either does the arithmetic take over.
  if (!table) table = DefaultInkTable(helpers);
  if (!table) return std::make_unique<ArithmeticInks>();
  return std::make_unique<TabledInks>(std::move(table));
}

// Builds the default table ahead of need, so that the first picture in inks does not have to wait
// for it; repeated calls cost next to nothing.
void PictureColors::PrepareInks(WorkPool* helpers) { DefaultInkTable(helpers); }

}  // namespace headless
