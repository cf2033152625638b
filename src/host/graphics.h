#pragma once

// The host's graphics library: images, paths, and the ports that are drawn into.

#include <optional>
#include <stdexcept>
#include <string_view>

#include "host/color_space.h"
#include "host/geometry.h"
#include "host/session.h"

enum class GraphicsError : std::int32_t {
  kNone = 0,
  kOutOfMemory = 1,
  kCancelled = 2,
  kInvalidRequest = 3,
};

namespace VXL_NT_MT {

/// Raised by an operation of the graphics library that has no other way to fail.
class CVXLError : public std::runtime_error {
 public:
  CVXLError(GraphicsError id, const char* what) : runtime_error(what), id_(id) {}

  GraphicsError Id() const { return id_; }

 private:
  GraphicsError id_;
};

}  // namespace VXL_NT_MT

inline constexpr std::uint32_t kBitsPerByte = 8;

/// Right and bottom lie just outside.
struct PixelRect {
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  std::uint32_t right = 0;
  std::uint32_t bottom = 0;

  bool IsEmpty() const { return left >= right || top >= bottom; }
  std::uint32_t Width() const { return right - left; }
  std::uint32_t Height() const { return bottom - top; }

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The tints that the lowest and the highest sample of a one-channel image stand for.
struct DecodeRange {
  float low = 0;
  float high = 1;
};

/// How an image keeps its pixels.
struct PixelFormat {
  ColorSpacePtr colorSpace;
  /// 8, or 1, 2 or 4 in an image of one component; the first pixel has a byte's highest bits.
  std::uint32_t bitsPerComponent = kBitsPerByte;
  /// The colour samples have been multiplied by alpha.
  bool premultiplied = false;
  DecodeRange decode = {};

  std::size_t BitsPerPixel() const { return colorSpace->NumComponents() * bitsPerComponent; }
};

enum class Resampling : std::int32_t { kAntialiased = 0, kBicubic = 1 };

class PlexoImage;
using ImagePtr = std::shared_ptr<PlexoImage>;

class PlexoImage : Pinned {
 public:
  virtual ~PlexoImage() = default;

  virtual std::uint32_t Width() const = 0;
  virtual std::uint32_t Height() const = 0;
  virtual const PixelFormat& Format() const = 0;
  const PlexoColorSpace& ColorSpace() const { return *Format().colorSpace; }

  /// The bytes of the row `y`, which must exist.
  virtual std::span<std::uint8_t> Row(std::uint32_t y) = 0;
  virtual std::span<const std::uint8_t> Row(std::uint32_t y) const = 0;

  /// A copy of an RGB image at another size. Null when it cannot be made.
  virtual ImagePtr Resample(std::uint32_t width, std::uint32_t height, Resampling filter) const = 0;
  /// Whether enough of it is like a photograph, and not like type or flat art, to suit JPEG.
  virtual bool IsSmooth() const = 0;
};

enum class PathCode : std::uint32_t { kMove = 0, kLine = 1, kCurve = 2, kClose = 3 };

/// A curve takes three of these: its two control points and its end.
struct PathElement {
  PathCode code;
  float x;
  float y;
};

/// Its inside is what it winds around.
using PlexoPath = std::vector<PathElement>;

// A port's option bits. A port keeps those that it has no use for.
inline constexpr std::uint32_t kAntialiasArtOption = 0x1;
inline constexpr std::uint32_t kAntialiasTextOption = 0x2;
inline constexpr std::uint32_t kSmoothImagesOption = 0x4;
inline constexpr std::uint32_t kNoLinearizationOption = 0x8000;

/// Something to draw into. Its y grows downwards. After an error it ignores what it is asked.
class PlexoPort : Pinned {
 public:
  virtual ~PlexoPort() = default;

  /// Keep and bring back the transform and the clip. See `PortStateScope`.
  virtual void Save() = 0;
  virtual void Restore() = 0;
  /// What is drawn from now on goes through `matrix` first.
  virtual void Concat(const TWMatrix& matrix) = 0;
  /// Narrows the clip to what also lies inside, in the current transform, until `Restore`.
  virtual void ClipPath(const PlexoPath& path) = 0;
  virtual void ClipRect(const TWRect& rect) = 0;

  /// What is drawn between the two is composed on its own, within `area`, and then put on the port.
  virtual void BeginRegion(const TWRect& area) = 0;
  virtual void EndRegion() = 0;

  /// The option bits that are on. Enabling and disabling change only the bits that are given.
  virtual std::uint32_t GetOptions() const = 0;
  virtual void EnableOptions(std::uint32_t bits) = 0;
  virtual void DisableOptions(std::uint32_t bits) = 0;

  /// `kNone` until something fails. From then on it stays, and the port draws nothing more.
  virtual GraphicsError GetPendingError() const = 0;
};

/// Puts a port's transform and clip back when it ends.
class [[nodiscard]] PortStateScope : Pinned {
 public:
  explicit PortStateScope(PlexoPort& port) : port_(port) { port_.Save(); }
  ~PortStateScope() { port_.Restore(); }

 private:
  PlexoPort& port_;
};

/// A port whose units are the pixels of an image.
class PlexoRasterPort : public virtual PlexoPort {
 public:
  /// Colours reach the image converted to this RGB profile. They are sRGB otherwise.
  virtual void SetDstProfile(ColorProfilePtr profile) = 0;
  /// The box around every pixel that has been drawn on.
  virtual PixelRect GetMarkedBounds() = 0;
  /// What has been drawn, on white or, with alpha, on nothing. Null after an error.
  virtual ImagePtr GetImage() = 0;
};

class IGraphics : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40200};

  /// The most pixels that an image of `NewImage` or `NewImagePort` may have.
  virtual std::uint64_t MaxImagePixels() const = 0;
  /// The longest side that an image of `NewImagePort` may have.
  virtual std::uint32_t MaxImageSide() const = 0;
  /// An image whose pixels are yet to be set. Null when it has none, more than `MaxImagePixels`, or
  /// there is no room for them.
  virtual ImagePtr NewImage(std::uint32_t width, std::uint32_t height,
                            const PixelFormat& format) = 0;
  /// An erased port on a new RGB image. Null as for `NewImage`, and for a side longer than
  /// `MaxImageSide`.
  virtual std::unique_ptr<PlexoRasterPort> NewImagePort(std::uint32_t width, std::uint32_t height,
                                                        bool alpha) = 0;
  /// A path around all that lies within either of two outlines.
  virtual PlexoPath Union(const PlexoPath& a, const PlexoPath& b) const = 0;
};

class IColorEngine : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40201};

  /// Never null, and the same profile at every call.
  virtual ColorProfilePtr GetSrgbProfile() = 0;
  /// The installed RGB profile with this description, in UTF-8, or null.
  virtual ColorProfilePtr FindProfile(std::string_view description) = 0;

  // These convert colours, not indexes, into grey or RGB. Alpha takes no part; a failure raises
  // `CVXLError`.

  /// Colours of one byte to a component.
  virtual std::vector<std::uint8_t> ConvertColors(std::span<const std::uint8_t> colors,
                                                  const PlexoColorSpace& from,
                                                  const PlexoColorSpace& to) = 0;
  /// One colour with components from 0 to 1.
  virtual std::vector<float> ConvertOneColor(std::span<const float> color,
                                             const PlexoColorSpace& from,
                                             const PlexoColorSpace& to) = 0;
};

namespace host {

inline IGraphics& Graphics() { return Service<IGraphics>(); }
inline IColorEngine& ColorEngine() { return Service<IColorEngine>(); }

}  // namespace host
