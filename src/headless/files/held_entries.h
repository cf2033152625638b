#pragma once

#include <map>
#include <string>

#include "headless/files/journal.h"
#include "host/lx_file.h"
#include "host/scope.h"

namespace headless {

/// The entries that this run made under unique names and still owns: its work folders and drafts,
/// and the second names that it gave to files. The journal (see `Journal`) is what proves them the
/// run's own to another run; this is the run's own knowledge of them.
class HeldEntries : Pinned {
 public:
  void Hold(const LXFile& path, OwnKind kind) { held_[path.Native()] = kind; }
  /// Whether `path` is a folder or file that is held, or lies in a folder that is: a place of the
  /// run's own, which holds nothing of anyone else's. A second name is none: the file is someone's.
  bool Holds(const LXFile& path) const;
  /// Whether `path` is a second name that the run gave to a file.
  bool HoldsSecondName(const LXFile& path) const {
    const auto found = held_.find(path.Native());
    return found != held_.end() && found->second == OwnKind::kLink;
  }
  /// Lets go of `path` and of everything held below it.
  void Release(const LXFile& path);
  /// Whether everything that was held has been let go, removed or put in place.
  bool IsEmpty() const { return held_.empty(); }

 private:
  std::map<std::string, OwnKind> held_;
};

}  // namespace headless
