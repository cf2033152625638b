#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/added_files.h"
#include "host/links.h"
#include "host/packaging.h"
#include "host/temporary_files.h"

namespace headless {

/// Whether a package with these options is meant to hold the link's file.
bool IsToBeCopied(const LinkRef& link, const PackageOptions& options);

/// Fills the "Links" folder of one package. Each file is copied once, and keeps its own name and
/// that of its folder, since exports go by both. Where those are taken, a number comes before them.
///
/// The copies wait in a draft folder inside the package folder until `PutInPlace`, so that a run
/// that is killed leaves nothing but that folder, which the next run into the package folder
/// removes.
class LinkCopier {
 public:
  /// Both must outlive this.
  LinkCopier(const PackageDetails& details, AddedFiles& added) : details_(details), added_(added) {}

  /// Copies the link's file and gives the link a path that holds from the package folder: the
  /// relative one of the copy or, where that is not to be used, the absolute one of the original.
  ErrorCode Collect(const LinkRef& link);

  /// Moves the copies to their places, which the links name, and notes them as added.
  ErrorCode PutInPlace();

 private:
  /// The copy's path from the package folder; nothing when it cannot be made.
  std::optional<LXFile> CopyOnce(const LXFile& file);
  /// Whether something is at `place`, or is to be, or a file stands where one of its folders would.
  bool IsTaken(const LXFile& place) const;

  const PackageDetails& details_;
  AddedFiles& added_;
  /// By the original's canonical path.
  std::map<LXFile, LXFile> copies_;
  TemporaryPath drafts_;
  /// Of the copies, from the package folder, as they are made.
  std::vector<LXFile> places_;
};

}  // namespace headless
