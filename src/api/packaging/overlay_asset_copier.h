#pragma once

#include <vector>

#include "api/packaging/overlay_asset_search.h"
#include "host/added_files.h"
#include "host/temporary_files.h"

namespace brod {

/// Fills the "Overlay Assets" folder of one package. Each source folder is copied once for each
/// kind, under its own name or, where that is taken, with a number. Nothing is overwritten, and
/// nothing comes along from outside a source folder: symbolic links to folders and links to files
/// elsewhere are left out.
///
/// The copies wait in draft folders until `PutInPlace`, once the packaging has succeeded; a run
/// that is killed before leaves only those drafts, which the next one into the folder removes.
class OverlayAssetCopier {
 public:
  explicit OverlayAssetCopier(LXFile packageFolder) : packageFolder_(std::move(packageFolder)) {}

  const LXFile& PackageFolder() const { return packageFolder_; }

  /// Copies the assets and, with `relink`, points their items' labels at the copies. It ends with
  /// `kCancel` or `kCannotCopyFileErr` at the first that does not arrive whole.
  ErrorCode PackageOverlayAssets(const std::vector<PackagedOverlayAsset>& assets, bool relink);
  /// Gives each copy the name that its labels use.
  void PutInPlace();
  /// Removes what this has added, which is the whole package folder only if it has made that.
  void RemovePackagedOverlayAssets() {
    drafts_.clear();
    added_.Remove();
  }

 private:
  struct CopiedFolder {
    OverlayKind kind;
    LXFile source;
    LXFile target;
  };

  ErrorCode CopyOnce(OverlayKind kind, const LXFile& source, LXFile& target);
  /// `name` in `parent`, or with a number where that is taken or is to be.
  LXFile FindFreePlace(const LXFile& parent, const WideString& name) const;
  ErrorCode CopyOverlayAssetFolder(const LXFile& source, const LXFile& target);
  LXFile FolderToLeaveOut(const LXFile& source) const;

  LXFile packageFolder_;
  std::vector<CopiedFolder> copied_;
  /// Each with the place that it is to take.
  std::vector<std::pair<TemporaryPath, LXFile>> drafts_;
  AddedFiles added_;
};

}  // namespace brod
