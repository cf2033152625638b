#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/console.h"
#include "cli/exit_status.h"
#include "host/document.h"
#include "host/plug_in.h"

namespace cli {

/// The flags that every command has.
struct CommonFlags {
  /// Empty for the executable's folder.
  std::string appFolder;
  bool quiet = false;
  /// How many threads do the host's heavy work; nothing for `headless::DefaultWorkerCount`.
  std::optional<unsigned> jobs;
};

/// What a command works with.
struct CommandSession {
  Console& console;
  const IPlugIn& plugIn;
  /// What the command does, by its name: "export", "script", "collect".
  std::string_view work;

  /// Warns of the files and fonts that the document misses. Null, after one line that says why,
  /// when it cannot be opened.
  IDocument* OpenDocument(const LXFile& file) const;

  /// Reports `code` in one line, unless it is `kSuccess`, and answers the status that goes with it.
  /// Without a `text`, the line has the host's text for the code. A cancel is no failure: the line
  /// says that the work was cancelled, without `text`.
  ExitStatus Conclude(ErrorCode code, WideView text = {}) const;
};

/// The plug-in, which lies beside the command.
LXFile ModuleFile();

using Command = std::function<ExitStatus(const CommandSession&)>;

/// Runs `command`, which does `work`, in a host that has the plug-in loaded, shows its progress
/// bars on the console, and takes Ctrl-C for the Cancel button.
ExitStatus RunInSession(const CommonFlags& flags, std::string_view work, const Command& command);

}  // namespace cli
