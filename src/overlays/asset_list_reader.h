#pragma once

#include <optional>
#include <vector>

#include "overlays/kind_readers.h"

namespace brod {

/// A place below the overlays' folder of the package, as a description writes it: a leading "/"
/// adds nothing to that, and empty and "." components are dropped. Nothing when a ".." would lead
/// out of the folder.
std::optional<WideString> ReadPackagePlace(WideView text);

/// What a kind asks of its "AssetList".
struct AssetListRules {
  bool listRequired = true;
  bool idRequired = false;
  bool tagRequired = false;
  /// An asset without "ExplicitBounds" must be an image, whose size it then gets.
  bool measure = true;
};

/// Adds each entry and, after it, its alternates. An overlay that an earlier description made does
/// not get an asset that it holds already.
ErrorCode ReadAssetList(AssetListOverlay& overlay, const Appearance& appearance,
                        const AssetListRules& rules = {});

/// A file that stands in for an asset or a video on screens of one resolution.
struct ResolutionKeyedAsset {
  std::uint32_t resolution = 0;
  LXFile file;
  WideString path;
  WideString resolutionPath;
};

/// The complete entries of the dictionary's "ResolutionKeyedAssets", each `path` a place below the
/// overlays' folder of the package, as an asset's "PathToAsset" is. Nothing when a path would lead
/// out of that folder with "..".
std::optional<std::vector<ResolutionKeyedAsset>> ReadResolutionKeyedAssets(
    const ObjectPtr& dictionary);

/// A negative width or height counts as none.
inline std::uint32_t ToPixelCount(std::int32_t length) {
  return length < 0 ? 0 : static_cast<std::uint32_t>(length);
}

}  // namespace brod
