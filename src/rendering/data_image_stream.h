#pragma once

#include "host/image_export.h"

namespace brod {

/// Offers a part of a raster source to the host as an image stream.
inline constexpr ClassID kDataImageStreamClass{0x2193D};

class IBrodDataImageStreamData : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x21904};

  /// Keeps the object's `IRasterSource`, in place of any earlier one.
  virtual void SetSource(const ITWUnknown* object) = 0;
  virtual void SetBounds(const PixelRect& bounds) = 0;
  /// The request's left and top count from those of the bounds; its right and bottom are the
  /// source's own. Empty when it reaches beyond the bounds.
  virtual std::span<const std::uint8_t> ReadBlock(const PixelRect& request) = 0;
};

class BrodDataImageStreamData final : public CTWUnknown<IBrodDataImageStreamData> {
 public:
  static constexpr ImplementationID kID{0x2190D};

  using CTWUnknown::CTWUnknown;

  void SetSource(const ITWUnknown* object) override { source_ = Query<IRasterSource>(object); }
  void SetBounds(const PixelRect& bounds) override { bounds_ = bounds; }
  std::span<const std::uint8_t> ReadBlock(const PixelRect& request) override;

 private:
  InterfacePtr<IRasterSource> source_;
  PixelRect bounds_;
};

class BrodDataImageStream final : public CTWUnknown<IImageStream> {
 public:
  static constexpr ImplementationID kID{0x2190C};

  using CTWUnknown::CTWUnknown;

  std::span<const std::uint8_t> ReadBlock(const PixelRect& block) override;
};

}  // namespace brod
