#pragma once

#include <functional>
#include <string>

#include "host/error_code.h"
#include "host/lx_file.h"

namespace headless {

struct ScriptListener {
  /// Takes each call's result as JSON. False, when it cannot pass it on, ends the script.
  std::function<bool(const std::string&)> result;
  /// Hears what a document misses when it is opened.
  std::function<void(const std::string&)> warning;
};

struct ScriptOutcome {
  ErrorCode code = kSuccess;
  /// For a failure, one line that says where in the script and why.
  std::string problem;
};

/// Runs the calls of the script in `file`, an absolute path, in order until one fails or the user
/// cancels. The documents that it names stay open, and are not saved.
ScriptOutcome RunScriptFile(const LXFile& file, const ScriptListener& listener);

}  // namespace headless
