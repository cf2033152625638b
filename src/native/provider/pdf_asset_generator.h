#pragma once

#include "native/overlay_asset_generator.h"

namespace brod {

/// Writes each item as the next of a series of numbered PDF files.
class PDFAssetGenerator final : public IOverlayAssetGenerator {
 public:
  PDFAssetGenerator(KFile folder, const VersionTriple& targetViewerVersion, bool showProgress)
      : folder_(std::move(folder)),
        targetViewerVersion_(targetViewerVersion),
        showProgress_(showProgress) {}

  ErrorCode Generate(const AssetRequest& request, GeneratedAsset& asset) override;

 private:
  KFile folder_;
  VersionTriple targetViewerVersion_;
  bool showProgress_;
  std::uint32_t counter_ = 0;
};

}  // namespace brod
