/*
 * Runs a script file and writes its results to stdout as lines of JSON, while warnings and errors
 * go to the console. RunScript saves the changed documents only if the flag asks for it and the
 * script's outcome is kSuccess. ScriptHelp works without a session: it loads the module itself to
 * list the names, and puts the reason into the help text when that fails.
 */
#include "cli/script_command.h"

#include <cstdio>

#include "headless/files/standard_folders.h"
#include "headless/scripting/script_runner.h"
#include "headless/scripting/script_vocabulary.h"
#include "headless/session/plug_in_module.h"
#include "host/progress.h"

namespace cli {
namespace {

constexpr char kScriptForm[] = R"(A script is a JSON list of calls, which run until one fails:
  {"method": METHOD, "params": {PARAMETER: VALUE, ...}, "target": OBJECT}
  {"get": PROPERTY, "target": OBJECT}
  {"set": PROPERTY, "value": VALUE, "target": OBJECT}
A JSON object is a record, except for these, whose paths are relative to the script:
  {"$file": PATH}   {"$document": PATH}   {"$item": ID, "in": PATH}
  {"$enum": ENUMERATION}   {"$date": "2030-03-07T09:05:00Z"}
Each name below may also be given as the code that follows it.

)";

/// At once, since whoever reads the results may be waiting for this one.
bool PrintResult(const std::string& json) {
  // The text goes in unquoted, so it must be JSON already: 42 becomes {"result": 42}.
  const std::string line = "{\"result\": " + json + "}\n";
  // CatchInterruptions ignores SIGPIPE, so a reader that has gone away shows here as false and
  // does not end the process.
  return std::fputs(line.c_str(), stdout) != EOF && std::fflush(stdout) == 0;
}

ExitStatus SaveChangedDocuments(const CommandSession& session) {
  // A cancel may come after the last call has succeeded. Asked here, before the loop, it leaves
  // every document unsaved.
  if (const ErrorCode code = host::CheckCancelled(); code != kSuccess) {
    return session.Conclude(code);
  }
  for (IDocument* document : host::Documents().GetDocuments()) {
    if (!document->IsModified()) continue;
    // The first failure ends the loop: documents saved before it stay saved, and later ones are
    // not tried.
    if (const ErrorCode code = host::Documents().Save(*document); code != kSuccess) {
      return session.Conclude(code, document->GetName() + u" cannot be saved");
    }
  }
  return ExitStatus::kDone;
}

}  // namespace

ExitStatus RunScript(const CommandSession& session, const ScriptFlags& flags) {
  const headless::ScriptOutcome outcome = headless::RunScriptFile(
      headless::MakeAbsolute(flags.script),
      {.result = PrintResult,
       .warning = [&](const std::string& text) { session.console.Warning(text); }});
  if (outcome.code != kSuccess) return session.Conclude(outcome.code, FromUtf8(outcome.problem));
  return flags.save ? SaveChangedDocuments(session) : ExitStatus::kDone;
}

std::string ScriptHelp() {
  const headless::PlugInModule module(ModuleFile());
  // The parentheses join the literal and the problem into a std::string first, since two character
  // arrays cannot be added.
  if (!module.PlugIn()) return kScriptForm + ("The plug-in cannot be loaded: " + module.Problem());
  return kScriptForm + headless::DescribeScriptNames(module.PlugIn()->Resources().scriptNames);
}

}  // namespace cli
