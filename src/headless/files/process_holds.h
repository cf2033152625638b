#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "headless/files/file_identity.h"

namespace headless {

/// The files that the process holds although no stream of the file layer reads them: what is
/// mapped (the executable, the plug-in module, every library, font and cache that is mapped), what
/// is open, and what a library reports that it has read, such as the text library's configuration.
/// Replacing, truncating or removing one of them would change or break what the process is running
/// on, so each one is an input of every run.
///
/// The first question reads the process's own tables, and the later ones ask what was read then. So
/// it is asked only when an existing file is about to be replaced or removed, and not for what the
/// run made itself; one object serves the names of one such change.
class ProcessHolds {
 public:
  /// Adds a library's own account of the files that it has read. Process-wide, since the library's
  /// state is too; `list` is called at each first question, from the thread that asks.
  static void AddReader(std::function<std::vector<LXFile>()> list);

  /// The names of what is mapped, and what the libraries report that they read: the files that an
  /// output is known to be refused on before it is written. (What is open is left out, since the
  /// file layer's own streams are open too.)
  static std::vector<LXFile> MappedOrRead();

  /// Whether the process holds the file, a regular one.
  bool Holds(FileIdentity identity);

 private:
  std::optional<std::set<FileIdentity>> held_;
};

}  // namespace headless
