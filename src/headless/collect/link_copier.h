#pragma once

#include <map>
#include <optional>

#include "host/added_files.h"
#include "host/links.h"
#include "host/packaging.h"

namespace headless {

/// Whether a package with these options is meant to hold the link's file.
bool IsToBeCopied(const LinkRef& link, const PackageOptions& options);

/// Fills the "Links" folder of one package. Each file is copied once, and keeps its own name and
/// that of its folder, since exports go by both. Where those are taken, a number comes before them.
class LinkCopier {
 public:
  /// Both must outlive this.
  LinkCopier(const PackageDetails& details, AddedFiles& added) : details_(details), added_(added) {}

  /// Copies the link's file and gives the link a path that holds from the package folder: the
  /// relative one of the copy or, where that is not to be used, the absolute one of the original.
  ErrorCode Collect(const LinkRef& link);

 private:
  /// The copy's path from the package folder; nothing when it cannot be made.
  std::optional<LXFile> CopyOnce(const LXFile& file);

  const PackageDetails& details_;
  AddedFiles& added_;
  /// By the original's canonical path.
  std::map<LXFile, LXFile> copies_;
};

}  // namespace headless
