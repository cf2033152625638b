#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/geometry.h"
#include "host/lx_file.h"
#include "host/unknown.h"
#include "shared/orientation.h"
#include "shared/overlay_kind.h"

namespace brod {

/// For each resolution, the folder that holds the alternate assets of that resolution.
using ResolutionPaths = std::map<std::uint32_t, WideString>;

/// The resolution of the ordinary assets, which the alternates stand in for.
inline constexpr std::uint32_t kBaseAssetResolution = 132;

/// What every overlay has. One object holds both appearances of an overlay; the bounds of an
/// orientation in which it does not appear are empty.
class BaseOverlay : Pinned {
 public:
  explicit BaseOverlay(PluginID creator) : creator_(creator) {}
  virtual ~BaseOverlay() = default;

  /// The `kKind` of the concrete class.
  virtual OverlayKind GetType() const = 0;

  const WideString& GetID() const { return id_; }
  void SetID(WideView id) { id_ = id; }

  virtual TWRect GetBounds(Orientation orientation) const { return bounds_[orientation]; }
  virtual void SetBounds(Orientation orientation, const TWRect& bounds) {
    bounds_[orientation] = bounds;
  }
  TWRect GetPortraitBounds() const { return GetBounds(Orientation::kPortrait); }
  TWRect GetLandscapeBounds() const { return GetBounds(Orientation::kLandscape); }

  /// The place among the overlays of the article, or among the children of a container.
  std::uint32_t GetIndex() const { return index_; }
  void SetIndex(std::uint32_t index) { index_ = index; }

  /// Not valid for an overlay that has no time, such as a slideshow.
  LXTime GetLastUpdated() const { return lastUpdated_; }
  void SetLastUpdated(LXTime time) { lastUpdated_ = time; }

  /// 0 when no setup provider was named as its creator.
  PluginID GetCreatorPluginID() const { return creator_; }

  /// Adds the folders of the overlay's alternate assets to `paths` and answers
  /// `kBaseAssetResolution`. Nothing, with `paths` unchanged, when it has no alternates.
  virtual std::optional<std::uint32_t> GetResolutionKeyedAssets(ResolutionPaths& /*paths*/) const {
    return std::nullopt;
  }

  const WideString& GetAltText() const { return altText_; }
  void SetAltText(WideView text) { altText_ = text; }

 private:
  PerOrientation<TWRect> bounds_;
  LXTime lastUpdated_;
  PluginID creator_;
  WideString id_;
  std::uint32_t index_ = 0;
  WideString altText_;
};

using OverlayPtr = std::shared_ptr<BaseOverlay>;
using OverlayList = std::vector<OverlayPtr>;

/// The base of the concrete class of `Kind`.
template <OverlayKind Kind, class Base = BaseOverlay>
class OverlayOfKind : public Base {
 public:
  static constexpr OverlayKind kKind = Kind;

  using Base::Base;

  OverlayKind GetType() const final { return Kind; }
};

/// One image, media or document file of an overlay.
struct OverlayAsset {
  WideString id;
  WideString tag;
  LXFile file;
  /// Where the asset goes in the package; empty when the packager is to choose.
  WideString relativePath;
  /// In pixels; 0 when the size was neither given nor measured.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Orientation orientation = Orientation::kPortrait;
  bool isPdf = false;
  /// 0 for an ordinary asset. An alternate follows the asset that it stands in for.
  std::uint32_t resolution = 0;
  WideString resolutionPath;
  /// The page of a PDF asset; never negative.
  std::optional<std::int32_t> pageIndex;
};

/// Compares the ID, tag, file, size and orientation only.
bool AssetsEqual(const OverlayAsset& a, const OverlayAsset& b);

enum class Duplicates { kKeep, kSkip };

class AssetListOverlay : public BaseOverlay {
 public:
  using BaseOverlay::BaseOverlay;

  /// The assets of both orientations, in the order in which they were added.
  const std::vector<OverlayAsset>& GetAssets() const { return assets_; }
  void AddAsset(OverlayAsset asset, Duplicates duplicates = Duplicates::kKeep);

  /// The first asset of a resolution names its folder, and entries already in `paths` stay.
  std::optional<std::uint32_t> GetResolutionKeyedAssets(ResolutionPaths& paths) const override;

 private:
  std::vector<OverlayAsset> assets_;
};

}  // namespace brod
