#pragma once

#include <string>

#include "host/graphics.h"

namespace headless {

/// A profile that Little CMS has accepted. The host makes no other kind.
class ColorProfile final : public PlexoColorProfile {
 public:
  static std::shared_ptr<const ColorProfile> Srgb();
  /// Null unless the bytes are a grey or RGB profile that colours can be converted to.
  static std::shared_ptr<const ColorProfile> Parse(std::string_view bytes);
  static const ColorProfile& Of(const PlexoColorProfile& profile) {
    return static_cast<const ColorProfile&>(profile);
  }

  /// Whether it is the one that `Srgb` makes.
  bool IsSrgb() const { return isSrgb_; }
  const std::string& Description() const { return description_; }

  ColorFamily GetFamily() const override { return family_; }
  std::span<const std::uint8_t> Bytes() const override { return bytes_; }

 private:
  ColorProfile() = default;

  std::vector<std::uint8_t> bytes_;
  std::string description_;
  ColorFamily family_ = ColorFamily::kRgb;
  bool isSrgb_ = false;
};

/// The profile that a file in this colour space has to carry; empty when it is sRGB or a device's.
std::span<const std::uint8_t> ProfileToEmbed(const PlexoColorSpace& space);

/// Converts 8-bit colours between grey, RGB and Lab spaces. Device grey and RGB count as sRGB.
class ColorTransform {
 public:
  /// Raises `CVXLError` for other families. With `alpha`, a sample that is kept follows each
  /// colour.
  ColorTransform(const PlexoColorSpace& from, const PlexoColorSpace& to, bool alpha = false);

  /// `out` may be `in` when the colours are of one size.
  void Apply(const std::uint8_t* in, std::uint8_t* out, std::size_t count) const;

 private:
  std::shared_ptr<void> transform_;
};

/// Converts an RGB image where it stands. One with alpha must be premultiplied, and stays so.
void ConvertFromSrgb(PlexoImage& image, const ColorProfilePtr& profile);

}  // namespace headless
