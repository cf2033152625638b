#pragma once

#include <map>
#include <set>
#include <string>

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
  /// Lets go of `path` and of everything held below it.
  void Release(const LXFile& path);

  /// Removes each entry of `folder` that has a unique name made from `prefix` and that no live
  /// process holds. The first call for a folder and prefix does the work, later ones nothing.
  void RemoveAbandonedOnce(const LXFile& folder, WideView prefix);
  /// As `RemoveAbandonedOnce`, every time.
  static void RemoveAbandoned(const LXFile& folder, WideView prefix);

 private:
  std::map<std::string, int> locks_;
  std::set<std::pair<std::string, WideString>> swept_;
};

/// The shapes of the names that `FileSystem` makes: the prefix, eight hexadecimal digits, and for a
/// file the suffix.
bool IsUniqueFolderName(WideView name, WideView prefix);
bool IsUniqueFileName(WideView name, WideView prefix);

}  // namespace headless
