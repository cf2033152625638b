#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>

#include "host/graphics.h"

/// The key of a setting that the host's drawing code reads. What most mean is its own matter.
enum class ViewPortAttr : std::uint32_t {};

struct ViewPortSetting {
  ViewPortAttr key;
  std::int32_t value;
};

/// How many drawing regions are open.
inline constexpr ViewPortAttr kOpenRegionsAttr{0x10803};
/// 1 while items are drawn apart from their spread.
inline constexpr ViewPortAttr kItemsOnlyAttr{0x10808};

/// The resolution at which a pixel is a point.
inline constexpr std::int32_t kPointsPerInch = 72;

class IViewPortAttributes : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x1603};

  /// Gives every setting its first value.
  virtual void Initialize() = 0;

  /// In pixels per inch.
  virtual void SetViewPortResolution(std::int32_t resolution) = 0;
  virtual std::int32_t GetViewPortResolution() const = 0;
  virtual void SetAttr(ViewPortAttr key, std::int32_t value) = 0;
  /// 0 for one that is not set.
  virtual std::int32_t GetAttr(ViewPortAttr key) const = 0;

  void SetAttrs(std::span<const ViewPortSetting> settings);
};

/// The base of every implementation; it starts out with nothing set.
class ViewPortAttributes : public CTWUnknown<IViewPortAttributes> {
 public:
  using CTWUnknown::CTWUnknown;

  void Initialize() override;
  void SetViewPortResolution(std::int32_t resolution) final { resolution_ = resolution; }
  std::int32_t GetViewPortResolution() const final { return resolution_; }
  void SetAttr(ViewPortAttr key, std::int32_t value) final { settings_[key] = value; }
  std::int32_t GetAttr(ViewPortAttr key) const final;

 private:
  std::int32_t resolution_ = kPointsPerInch;
  std::map<ViewPortAttr, std::int32_t> settings_;
};

/// A port, and how a document is to be drawn into it. The port's current transform maps spread
/// coordinates to its own.
struct ViewPort {
  PlexoPort& port;
  InterfacePtr<IViewPortAttributes> attributes = nullptr;
  /// While this is set, only items that meet this area of their spread are offered and drawn.
  std::optional<TWRect> filter = std::nullopt;
  /// Asked before each item; true stops the drawing.
  std::function<bool()> interrupter = nullptr;
};
