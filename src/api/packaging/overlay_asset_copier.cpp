/*
 * Copies the folders that overlays take their assets from into the package and, on request, points
 * the overlays' labels at the copies. PackageOverlayAssets goes through CopyOnce, which reuses a
 * copy made in this run or by an earlier package and otherwise fills a draft folder beside the
 * target. PutInPlace must follow to give the drafts their final names. Until then copied_ records
 * the promised targets and drafts_ owns the folders.
 */
#include "api/packaging/overlay_asset_copier.h"

#include <algorithm>
#include <cerrno>

#include "host/file_system.h"
#include "host/labels.h"
#include "host/progress.h"
#include "host/temporary_files.h"
#include "native/asset_files.h"
#include "native/link_urls.h"
#include "shared/error_codes.h"
#include "shared/file_names.h"

namespace brod {
namespace {

WideView SubfolderOf(OverlayKind kind) {
  switch (kind) {
    case OverlayKind::kAudio:
      return u"Audio";
    case OverlayKind::kPanorama:
      return u"Panorama";
    case OverlayKind::kWebView:
      return u"Web Content";
    default:
      return u"Image Sequence";
  }
}

/// Documents are the host's to package, and a link to nothing has no content.
bool IsLeftOutFile(const LXFile& from) {
  return host::Files().GetStatus(from, NameLinks::kFollow).error == ENOENT ||
         IsHostDocumentFile(from);
}

/// A FIFO, a socket or a device is refused as what it is: the copy would lack it unseen.
bool CopyEntry(const LXFile& from, const LXFile& to) {
  if (from.IsFolder()) return host::Files().CreateFolder(to);
  return IsLeftOutFile(from) || host::Files().Copy(from, to);
}

}  // namespace

ErrorCode OverlayAssetCopier::PackageOverlayAssets(const std::vector<PackagedOverlayAsset>& assets,
                                                   bool relink) {
  if (assets.empty()) return kSuccess;
  ProgressBar progress(u"kBrodLXPackageOverlaysProgressText", std::ssize(assets));
  for (const auto& [item, kind, file] : assets) {
    progress.DoTask({});
    BROD_TRY(host::CheckCancelled());

    const bool namesFolder = file.IsFolder();
    LXFile copy;
    // For a file its whole parent folder is copied, since the file may need its neighbours.
    BROD_TRY(CopyOnce(kind, namesFolder ? file : file.Parent(), copy));
    if (!relink) continue;
    // A web view needs its page and not just the folder: for site/index.html the label ends in
    // site/index.html within the copy. The path is the final one, which may not exist before
    // PutInPlace.
    if (kind == OverlayKind::kWebView && !namesFolder) copy = copy / file.Name();
    BROD_TRY(host::Labels().SetLabel(item, AssetPropertyOf(kind).LabelKey(), copy.Path()));
  }
  return kSuccess;
}

LXFile OverlayAssetCopier::FindFreePlace(const LXFile& parent, const WideString& name,
                                         const LXFile& source) const {
  const auto isTaken = [&](const LXFile& place) {
    // Targets of this run may still be drafts and not exist under their names, so copied_ is
    // searched too.
    return place.Exists() ||
           std::ranges::any_of(copied_, [&](const CopiedFolder& c) { return c.target == place; });
  };
  LXFile place = parent / name;
  // If "site" is taken by other content, "site_2" is tried, then "site_3". The search also ends at
  // a taken place that already holds the same files, which CopyOnce then uses without copying.
  for (int number = 2; isTaken(place); ++number) {
    if (IsEarlierCopy(source, place)) break;
    place = parent / (name + u'_' + IntegerText(number));
  }
  return place;
}

bool OverlayAssetCopier::IsEarlierCopy(const LXFile& source, const LXFile& copy) const {
  if (!copy.IsFolder() || copy.IsSymbolicLink()) return false;
  const auto entries = host::ListRecursively(source, host::FolderLinks::kLeaveOut);
  const auto copied = host::ListRecursively(copy, host::FolderLinks::kLeaveOut);
  if (!entries || !copied) return false;
  const LXFile leftOut = FolderToLeaveOut(source);
  std::size_t expected = 0;
  for (const LXFile& entry : *entries) {
    // These exceptions must match those in CopyOverlayAssetFolder, or a complete copy would look
    // different from its source.
    if (entry.IsWithin(leftOut) || (!entry.IsFolder() && IsLeftOutFile(entry))) continue;
    ++expected;
    const LXFile there = copy / MakeRelativePath(source, entry);
    if (entry.IsFolder() ? !there.IsFolder() : !host::HaveSameBytes(entry, there)) return false;
  }
  // The loop shows that nothing is missing; the count shows that nothing is left over. With 5
  // expected entries, a copy of 6 holds something the source no longer has.
  return expected == copied->size();
}

void OverlayAssetCopier::PutInPlace() {
  for (auto& [draft, target] : drafts_) {
    // The host has put it in place with the documents.
    if (placements_ && !draft.Path().Exists() && target.IsFolder()) {
      // Keep releases the folder from its TemporaryPath, which clearing drafts_ destroys.
      draft.Keep();
      added_.Note(target);
      continue;
    }
    if (!host::Files().Rename(draft.Path(), target)) continue;
    draft.Keep();
    added_.Note(target);
  }
  drafts_.clear();
}

ErrorCode OverlayAssetCopier::CopyOnce(OverlayKind kind, const LXFile& source, LXFile& target) {
  for (const CopiedFolder& copied : copied_) {
    // The kind counts as well, because it selects the subfolder: one source used by two kinds gets
    // two copies.
    if (copied.kind != kind || !copied.source.IsSameAs(source)) continue;
    target = copied.target;
    return kSuccess;
  }
  // The name must not be "..", which a "file" URI may end in.
  const WideString name = source.Normalized().Name();
  target = FindFreePlace(packageFolder_ / kOverlayAssetsFolder / SubfolderOf(kind), name, source);
  // An earlier package's copy of the same files serves this one too.
  if (!target.Exists()) BROD_TRY(CopyOverlayAssetFolder(source, target));
  // Recorded after the copying has succeeded, so a failed copy is not reused.
  copied_.push_back({kind, source, target});
  return kSuccess;
}

ErrorCode OverlayAssetCopier::CopyOverlayAssetFolder(const LXFile& source, const LXFile& target) {
  // Listed before the draft is created, so the draft cannot appear among the entries even if the
  // target lies in the source.
  const auto entries = host::ListRecursively(source, host::FolderLinks::kLeaveOut);
  if (!entries || !added_.CreateFolder(target.Parent())) return kCannotCopyFileErr;
  // Lying in the target's own parent, the draft can be put in place by a rename. An early return
  // below leaves it with its TemporaryPath and records no target.
  TemporaryPath draft(host::Files().CreateUniqueFolder(target.Parent(), u".draft-"));
  if (!draft) return kCannotCopyFileErr;

  const LXFile leftOut = FolderToLeaveOut(source);
  for (const LXFile& entry : *entries) {
    BROD_TRY(host::CheckCancelled());
    if (entry.IsWithin(leftOut)) continue;
    if (!CopyEntry(entry, draft.Path() / MakeRelativePath(source, entry))) {
      return kCannotCopyFileErr;
    }
  }
  // The path must be read before the next line moves the draft away.
  if (placements_) placements_->push_back({draft.Path(), target});
  drafts_.emplace_back(std::move(draft), target);
  return kSuccess;
}

/// The package may lie in the source, as it does beside a web page in the document's folder; or
/// the source in the package.
LXFile OverlayAssetCopier::FolderToLeaveOut(const LXFile& source) const {
  // For a source /doc and a package /doc/pack, /doc/pack is left out. For a source /doc/pack/web,
  // which lies in the package, its overlay assets folder is left out instead. Otherwise a copy
  // could take in earlier copies.
  for (const LXFile& folder : {packageFolder_, packageFolder_ / kOverlayAssetsFolder}) {
    if (!source.IsWithin(folder)) return folder;
  }
  return {};
}

}  // namespace brod
