#pragma once

#include <vector>

#include "api/packaging/overlay_asset_search.h"
#include "host/added_files.h"

namespace brod {

/// Fills the "Overlay Assets" folder of one package. Each source folder is copied once for each
/// kind, under its own name or, where that is taken, with a number. Nothing is overwritten, and
/// nothing comes along from outside a source folder: symbolic links to folders and links to files
/// elsewhere are left out.
class OverlayAssetCopier {
 public:
  explicit OverlayAssetCopier(LXFile packageFolder) : packageFolder_(std::move(packageFolder)) {}

  const LXFile& PackageFolder() const { return packageFolder_; }

  /// Copies the assets and, with `relink`, points their items' labels at the copies. It ends with
  /// `kCancel` or `kCannotCopyFileErr` at the first that does not arrive whole.
  ErrorCode PackageOverlayAssets(const std::vector<PackagedOverlayAsset>& assets, bool relink);
  /// Removes what this has added, which is the whole package folder only if it has made that.
  void RemovePackagedOverlayAssets() { added_.Remove(); }

 private:
  struct CopiedFolder {
    OverlayKind kind;
    LXFile source;
    LXFile target;
  };

  ErrorCode CopyOnce(OverlayKind kind, const LXFile& source, LXFile& target);
  ErrorCode CopyOverlayAssetFolder(const LXFile& source, const LXFile& target);
  LXFile FolderToLeaveOut(const LXFile& source) const;

  LXFile packageFolder_;
  std::vector<CopiedFolder> copied_;
  AddedFiles added_;
};

}  // namespace brod
