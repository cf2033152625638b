#pragma once

#include <string>
#include <vector>

#include "cli/command_session.h"

namespace cli {

struct CollectFlags {
  /// Several make a book.
  std::vector<std::string> documents;
  std::string folder;
  bool noRelink = false;
  /// Goes on past a warning without asking.
  bool yes = false;
};

/// Copies the documents and the files that they use into a folder. The originals are not changed.
ExitStatus RunCollect(const CommandSession& session, const CollectFlags& flags);

}  // namespace cli
