#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "host/file_system.h"
#include "host/lx_file.h"
#include "host/scope.h"

namespace headless {

/// The work folders and drafts that this process made under unique names and still owns. Each is
/// locked (`flock`) for as long as it is held, and the lock goes with the process that holds it, so
/// another run can tell what a killed run left from what a live one is using, whatever their ages.
class HeldEntries : Pinned {
 public:
  HeldEntries() = default;
  ~HeldEntries();

  /// Locks the file or folder at `path`, which this process has just made. False, and nothing
  /// held, when it is no longer there: another run took it for abandoned before the lock was in
  /// place, and the caller makes another.
  [[nodiscard]] bool Hold(const LXFile& path);
  /// Whether `path` is held, or lies in a folder that is.
  bool Holds(const LXFile& path) const;
  /// Whether `handle` is one of the locks: the entry is open for that, and not read.
  bool HoldsDescriptor(int handle) const;
  /// Lets go of `path` and of everything held below it.
  void Release(const LXFile& path);

  /// Removes each entry of `folder` that has exactly a unique name of `shape`, is of its kind
  /// (itself, not through a link), and that no live process holds. Nothing is opened in a way
  /// that could wait. The first call for a folder and shape does the work, later ones nothing.
  void RemoveAbandonedOnce(const LXFile& folder, const UniqueName& shape);
  /// As `RemoveAbandonedOnce`, every time.
  static void RemoveAbandoned(const LXFile& folder, const UniqueName& shape);

 private:
  std::map<std::string, int> locks_;
  std::set<std::tuple<std::string, WideString, WideString, UniqueKind>> swept_;
};

/// Whether `name` is one that `FileSystem` makes with `shape`: the prefix, eight lowercase
/// hexadecimal digits and the suffix, nothing more.
bool HasUniqueShape(WideView name, const UniqueName& shape);

}  // namespace headless
