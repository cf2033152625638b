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
/// A folder that an earlier package left at a place, holding the same files, is taken as this
/// one's copy too.
///
/// The copies wait in draft folders until they take their places: with the host's documents where
/// the host takes them along (`placements`), and otherwise at `PutInPlace`, once the packaging has
/// succeeded. A run that is killed before leaves only those drafts, which the next one removes.
class OverlayAssetCopier {
 public:
  /// `placements` may be null; see `PackageDetails`.
  OverlayAssetCopier(LXFile packageFolder, std::vector<DraftPlacement>* placements)
      : packageFolder_(std::move(packageFolder)), placements_(placements) {}

  const LXFile& PackageFolder() const { return packageFolder_; }

  /// Copies the assets and, with `relink`, points their items' labels at the copies. It ends with
  /// `kCancel` or `kCannotCopyFileErr` at the first that does not arrive whole.
  ErrorCode PackageOverlayAssets(const std::vector<PackagedOverlayAsset>& assets, bool relink);
  /// Gives each copy that the host has not put in place the name that its labels use.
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
  /// `name` in `parent`, or with a number where that is taken or is to be, unless an earlier copy
  /// of `source` has it.
  LXFile FindFreePlace(const LXFile& parent, const WideString& name, const LXFile& source) const;
  /// Whether `copy` was there before and holds just what copying `source` would put there.
  bool IsEarlierCopy(const LXFile& source, const LXFile& copy) const;
  ErrorCode CopyOverlayAssetFolder(const LXFile& source, const LXFile& target);
  LXFile FolderToLeaveOut(const LXFile& source) const;

  LXFile packageFolder_;
  std::vector<DraftPlacement>* placements_;
  std::vector<CopiedFolder> copied_;
  /// Each with the place that it is to take.
  std::vector<std::pair<TemporaryPath, LXFile>> drafts_;
  AddedFiles added_;
};

}  // namespace brod
