#include "export/export_context.h"

#include <algorithm>

#include "overlays/setup_provider.h"
#include "shared/error_codes.h"

namespace brod {

ArticleExportContext::ArticleExportContext(const ArticleImageSizes& sizes) : imageSizes(sizes) {}

ArticleExportContext::~ArticleExportContext() = default;

ErrorCode ArticleExportContext::AddAsset(Asset asset) {
  const AssetType type = asset.main.type;
  if (type == AssetType::kNone || (!assets_.empty() && type != GetAssetType())) {
    return kMixedAssetTypesErr;
  }
  assets_.push_back(std::move(asset));
  return kSuccess;
}

AssetType ArticleExportContext::GetAssetType() const {
  return assets_.empty() ? AssetType::kNone : assets_.front().main.type;
}

PixelSize ArticleExportContext::Extents(Orientation orientation) const {
  PixelSize extents;
  for (const Asset& asset : assets_) {
    if (asset.orientation != orientation) continue;
    extents.width = std::max(extents.width, asset.main.size.width);
    extents.height += asset.main.size.height;
  }
  return extents;
}

Orientation ArticleExportContext::MainOrientation() const {
  return orientationMode == OrientationMode::kLandscapeOnly ? Orientation::kLandscape
                                                            : Orientation::kPortrait;
}

}  // namespace brod
