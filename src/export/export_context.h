#pragma once

#include <set>
#include <vector>

#include "export/assets.h"
#include "export/image_sizes.h"
#include "export/metadata.h"
#include "host/temporary_files.h"
#include "overlays/base_overlay.h"
#include "shared/export_options.h"
#include "shared/export_result.h"

class IDocument;

namespace brod {

class IBroadsheetSetupProvider;

/// What one export is asked to do.
struct ArticleExportRequest {
  /// Either may be null, and both may be the same document.
  PerOrientation<IDocument*> documents{};
  /// The package file, or the folder when the options ask for one.
  LXFile outputFile{};
  ArticleExportOptions options{};
  /// The caller's; may be null.
  const Metadata* metadata = nullptr;
};

enum class OrientationMode : std::uint32_t { kPortraitOnly = 0, kLandscapeOnly = 1, kBoth = 2 };

/// In pixels; both are 0 when the size is to follow from the pages.
struct ArticleSize {
  std::uint32_t wide = 0;
  std::uint32_t narrow = 0;
};

/// A file that is stored in the package under exactly this path.
struct AdditionalPackageFile {
  LXFile file;
  WideString relativePath;
};

/// The state of one export: filled by the driver, and read by the packager.
class ArticleExportContext : Pinned {
 public:
  explicit ArticleExportContext(const ArticleImageSizes& sizes);
  ~ArticleExportContext();

  /// `kMixedAssetTypesErr`, with nothing added, unless the main rendition has a type, and the same
  /// one as the first asset's.
  ErrorCode AddAsset(Asset asset);
  /// In the order in which they were added.
  const std::vector<Asset>& Assets() const { return assets_; }
  /// The type of every asset's main rendition; `kNone` without assets.
  AssetType GetAssetType() const;
  bool IsWebArticle() const { return GetAssetType() == AssetType::kWeb; }

  /// The size of that orientation's pages, set one below the other.
  PixelSize Extents(Orientation orientation) const;
  PixelSize PortraitExtents() const { return Extents(Orientation::kPortrait); }
  PixelSize LandscapeExtents() const { return Extents(Orientation::kLandscape); }
  /// The orientation that a package with room for only one describes.
  Orientation MainOrientation() const;

  // The article.
  WideString articleName;
  /// In index order.
  OverlayList overlays;
  std::vector<AssetDependency> assetDependencies;
  std::vector<AdditionalPackageFile> additionalPackageFiles;
  LXFile tocImageFile;
  Metadata metadata;
  LXTime metadataTime;
  /// The newest time of the article's inputs.
  LXTime lastUpdated;
  OrientationMode orientationMode = OrientationMode::kBoth;

  // From the options.
  ArticleSize articleSize;
  SmoothScrolling smoothScrolling = SmoothScrolling::kNone;
  bool isFlattened = false;
  bool alwaysDisplayOverlays = false;
  /// When it has a path and there are overlays, their files go into a second package there.
  LXFile overlayResourceFile;
  VersionTriple targetViewerVersion;
  /// What `ViewerToFormatVersion` gives for the target viewer.
  VersionTriple formatVersion;
  ArticleImageSizes imageSizes;

  // The running export. Neither pointer owns, and either may be null.
  const ArticleExportRequest* request = nullptr;
  ArticleExportResult* result = nullptr;
  /// Where every generated file is written: a folder of the export's own.
  LXFile workFolder;
  /// Owns the work folder.
  TemporaryPath tempFolder;
  /// Where the caller asked for the generated files to be kept; they are copied there at the end.
  LXFile keptAssetsFolder;
  Orientation currentOrientation = Orientation::kPortrait;
  /// The place of the spread being rendered among those to export, counted from 1.
  std::uint32_t currentSpreadOrdinal = 0;
  /// One document serves both orientations, as HTML or through two layouts.
  bool differentLayouts = false;
  std::vector<InterfacePtr<IBroadsheetSetupProvider>> setupProviders;
  std::set<PluginID> providerPluginIDs;

 private:
  std::vector<Asset> assets_;
};

}  // namespace brod
