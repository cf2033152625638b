#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/scope.h"

enum class ColorFamily : std::int32_t {
  kGray = 0,
  kRgb = 1,
  kCmyk = 2,
  kLab = 3,
  /// One colorant, whose tints are colours of a base colour space.
  kSeparation = 4,
  /// Several colorants, likewise.
  kDeviceN = 5,
  /// Indexes into a table of colours of a base colour space.
  kIndexed = 6,
};

/// An ICC profile.
class PlexoColorProfile : Pinned {
 public:
  virtual ~PlexoColorProfile() = default;

  /// That of the colours that the profile describes.
  virtual ColorFamily GetFamily() const = 0;
  /// The profile as a file holds it.
  virtual std::span<const std::uint8_t> Bytes() const = 0;
};

using ColorProfilePtr = std::shared_ptr<const PlexoColorProfile>;

struct Colorant {
  std::string name;
  /// A spot colorant is an ink of its own; any other is a component of the base colour space.
  bool spot = false;
  /// Its full tint in the base colour space, each component from 0 to 1.
  std::vector<float> color = {};
};

struct IndexedTable {
  /// The bytes of an entry: those of a base colour, perhaps with others before them.
  std::size_t entrySize = 0;
  std::vector<std::uint8_t> bytes;

  std::size_t EntryCount() const { return entrySize == 0 ? 0 : bytes.size() / entrySize; }
};

struct PlexoColorSpace;
using ColorSpacePtr = std::shared_ptr<const PlexoColorSpace>;

/// Says what the samples of a pixel mean.
struct PlexoColorSpace {
  ColorFamily family = ColorFamily::kRgb;
  /// An alpha sample follows the colour's.
  bool hasAlpha = false;
  /// Of a calibrated colour space. A device colour space has none.
  ColorProfilePtr profile = nullptr;

  // Of the separation, DeviceN and indexed families.
  ColorSpacePtr base = nullptr;
  std::vector<Colorant> colorants = {};
  IndexedTable table = {};

  /// Without alpha.
  std::size_t NumColorComponents() const;
  std::size_t NumComponents() const { return NumColorComponents() + (hasAlpha ? 1 : 0); }
};

/// A device colour space.
ColorSpacePtr NewBaseColorSpace(ColorFamily family, bool alpha = false);
/// The calibrated colour space of a profile.
ColorSpacePtr NewCalColorSpace(ColorProfilePtr profile, bool alpha = false);
