#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/added_files.h"
#include "host/links.h"
#include "host/packaging.h"
#include "host/temporary_files.h"

namespace headless {

/// The folder of a package that the copies go into.
inline constexpr WideView kLinksFolder = u"Links";

/// Whether a package with these options is meant to hold the link's file.
bool IsToBeCopied(const LinkRef& link, const PackageOptions& options);

/// Fills the "Links" folder of one package. Each file is copied once, and keeps its own name and
/// that of its folder, since exports go by both. Where those are taken, a number comes before them.
///
/// A file that an earlier package left at a place, with the same bytes, is taken as this one's copy
/// too, so that packaging into the same folder again names the copies that are there.
///
/// The copies wait in a draft folder inside the package folder until they are put in place with
/// the documents that name them (see `IFileSystem::PutInPlace`).
class LinkCopier {
 public:
  /// Both must outlive this.
  LinkCopier(const PackageDetails& details, AddedFiles& added) : details_(details), added_(added) {}

  /// Copies the link's file and gives the link a path that holds from the package folder: the
  /// relative one of the copy or, where that is not to be used, the absolute one of the original.
  ErrorCode Collect(const LinkRef& link);

  /// Adds each copy's draft and place to `placements`, or the draft of the outermost of its folders
  /// that the package folder lacks, which then moves in whole.
  void MakePlaces(std::vector<DraftPlacement>& placements) const;
  /// Notes the copies as added, once they are in place.
  void NotePlaced();

 private:
  /// The copy's path from the package folder; nothing when it cannot be made.
  std::optional<LXFile> CopyOnce(const LXFile& file);
  /// Whether something is at `place`, or is to be, or a file stands where one of its folders would.
  bool IsTaken(const LXFile& place) const;
  /// Whether a file that was there before holds the bytes of `file` at `place`.
  bool IsEarlierCopy(const LXFile& place, const LXFile& file) const;

  const PackageDetails& details_;
  AddedFiles& added_;
  /// By the original's canonical path.
  std::map<LXFile, LXFile> copies_;
  TemporaryPath drafts_;
  /// Of the copies, from the package folder, as they are made.
  std::vector<LXFile> places_;
};

}  // namespace headless
