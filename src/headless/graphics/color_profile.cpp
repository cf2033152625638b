#include "headless/graphics/color_profile.h"

#include <lcms2.h>

#include <array>

#include "headless/graphics/samples.h"
#include "host/wide_string.h"

namespace headless {
namespace {

using ProfileHandle = std::unique_ptr<void, decltype(&cmsCloseProfile)>;

constexpr std::size_t kMaxDescriptionLength = 256;

ProfileHandle Own(cmsHPROFILE profile) { return {profile, cmsCloseProfile}; }

ProfileHandle Open(const void* bytes, std::size_t size) {
  return Own(cmsOpenProfileFromMem(bytes, static_cast<cmsUInt32Number>(size)));
}

std::string ReadDescription(cmsHPROFILE profile) {
  // The length passed below is in bytes and leaves out the last element, which stays zero. The
  // text therefore ends inside the array, and is empty when nothing is written.
  std::array<wchar_t, kMaxDescriptionLength + 1> text{};
  cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", text.data(),
                    kMaxDescriptionLength * sizeof(wchar_t));
  // Little CMS widens the UTF-16 of the file unit by unit.
  const std::wstring_view units(text.data());
  return ToUtf8(WideString(units.begin(), units.end()));
}

ProfileHandle NewGrayWithSrgbCurve() {
  const ProfileHandle srgb = Own(cmsCreate_sRGBProfile());
  // The curve belongs to the sRGB profile, which must stay open until the grey profile has its own
  // copy. Sharing it makes a grey sample as light as an RGB colour with three such samples.
  const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(srgb.get(), cmsSigRedTRCTag));
  return Own(cmsCreateGrayProfile(cmsD50_xyY(), curve));
}

ProfileHandle OpenFor(const PlexoColorSpace& space) {
  // A profile takes precedence over the family, which matters just for device spaces and Lab.
  if (space.profile) return Open(space.profile->Bytes().data(), space.profile->Bytes().size());
  switch (space.family) {
    case ColorFamily::kGray:
      return NewGrayWithSrgbCurve();
    case ColorFamily::kRgb:
      return Own(cmsCreate_sRGBProfile());
    case ColorFamily::kLab:
      return Own(cmsCreateLab4Profile(nullptr));
    default:
      // Null is not an error yet; the constructor of `ColorTransform` turns it into one.
      return Own(nullptr);
  }
}

cmsUInt32Number FormatOf(const ProfileHandle& profile, bool alpha) {
  // One byte to a sample, and with alpha one extra channel after the colours, so an RGB pixel
  // takes four bytes.
  return cmsFormatterForColorspaceOfProfile(profile.get(), 1, FALSE) | EXTRA_SH(alpha ? 1 : 0);
}

template <class Change>
void ChangeTranslucentSamples(std::span<std::uint8_t> row, Change change) {
  constexpr std::size_t kColors = 3;
  for (std::size_t at = 0; at < row.size(); at += kColors + 1) {
    const std::uint8_t alpha = row[at + kColors];
    // Full alpha leaves samples as they are, so opaque pixels are skipped.
    if (alpha == kFullSample) continue;
    for (std::uint8_t& sample : row.subspan(at, kColors)) sample = change(sample, alpha);
  }
}

}  // namespace

std::shared_ptr<const ColorProfile> ColorProfile::Srgb() {
  const ProfileHandle handle = Own(cmsCreate_sRGBProfile());
  // `make_shared` could not reach the private constructor.
  std::shared_ptr<ColorProfile> profile(new ColorProfile);
  cmsUInt32Number size = 0;
  // The first call, without a buffer, asks for the size; the second writes the bytes.
  if (!handle || !cmsSaveProfileToMem(handle.get(), nullptr, &size)) return nullptr;
  profile->bytes_.resize(size);
  if (!cmsSaveProfileToMem(handle.get(), profile->bytes_.data(), &size)) return nullptr;
  profile->description_ = ReadDescription(handle.get());
  profile->isSrgb_ = true;
  return profile;
}

std::shared_ptr<const ColorProfile> ColorProfile::Parse(std::string_view bytes) {
  const ProfileHandle handle = Open(bytes.data(), bytes.size());
  if (!handle) return nullptr;
  const cmsColorSpaceSignature space = cmsGetColorSpace(handle.get());
  // A profile may describe how to read its colours and yet not how to produce them. The check is
  // for use as a target, with the same intent that `ColorTransform` asks for.
  if ((space != cmsSigRgbData && space != cmsSigGrayData) ||
      !cmsIsIntentSupported(handle.get(), INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT)) {
    return nullptr;
  }
  std::shared_ptr<ColorProfile> profile(new ColorProfile);
  // The bytes are copied, so the caller's need not outlive this call. `isSrgb_` stays false even
  // if they describe sRGB, and `ProfileToEmbed` then returns them.
  profile->bytes_.assign(bytes.begin(), bytes.end());
  profile->description_ = ReadDescription(handle.get());
  profile->family_ = space == cmsSigRgbData ? ColorFamily::kRgb : ColorFamily::kGray;
  return profile;
}

std::span<const std::uint8_t> ProfileToEmbed(const PlexoColorSpace& space) {
  if (!space.profile || ColorProfile::Of(*space.profile).IsSrgb()) return {};
  // The span points into the profile and is valid as long as that lives.
  return space.profile->Bytes();
}

ColorTransform::ColorTransform(const PlexoColorSpace& from, const PlexoColorSpace& to, bool alpha) {
  const ProfileHandle source = OpenFor(from);
  const ProfileHandle target = OpenFor(to);
  cmsHTRANSFORM transform = nullptr;
  if (source && target) {
    // Little CMS skips extra channels unless told to copy them, hence the flag with alpha. The
    // transform does not need the two profiles afterwards, so they may close when the constructor
    // ends.
    transform = cmsCreateTransform(source.get(), FormatOf(source, alpha), target.get(),
                                   FormatOf(target, alpha), INTENT_RELATIVE_COLORIMETRIC,
                                   alpha ? cmsFLAGS_COPY_ALPHA : 0);
  }
  if (!transform) {
    throw VXL_NT_MT::CVXLError(GraphicsError::kInvalidRequest, "no such colour conversion");
  }
  transform_.reset(transform, cmsDeleteTransform);
}

void ColorTransform::Apply(const std::uint8_t* in, std::uint8_t* out, std::size_t count) const {
  // `count` is in pixels, not bytes.
  cmsDoTransform(transform_.get(), in, out, static_cast<cmsUInt32Number>(count));
}

void ConvertFromSrgb(PlexoImage& image, const ColorProfilePtr& profile) {
  if (ColorProfile::Of(*profile).IsSrgb()) return;
  const bool alpha = image.ColorSpace().hasAlpha;
  const ColorTransform transform({ColorFamily::kRgb}, *NewCalColorSpace(profile), alpha);
  for (std::uint32_t y = 0; y < image.Height(); ++y) {
    const auto row = image.Row(y);
    // The profile's curves apply to the colour itself, not to one dimmed by alpha. White at alpha
    // 128 is stored as 128, 128, 128 and would be converted as a mid grey; divided first, it is
    // converted as white and then dimmed again.
    if (alpha) ChangeTranslucentSamples(row, Unpremultiply);
    // Writing over the input needs pixels of one size on both sides, so the profile must be an RGB
    // one.
    transform.Apply(row.data(), row.data(), image.Width());
    if (alpha) ChangeTranslucentSamples(row, Premultiply);
  }
}

}  // namespace headless
