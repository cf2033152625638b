// The only file that sees the flag parser. Each command is a struct of flags and a function that
// runs it, in a file of its own, and a `Declare...` function here.

#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include "cli/version_command.h"

namespace cli {
namespace {

/// What the command line asks for.
struct Invocation {
  CommonFlags common;
  Command command;
};

void DeclareCommonFlags(CLI::App& app, CommonFlags& flags) {
  app.add_option("--app-folder", flags.appFolder,
                 "The folder with the .config files (default: the program's own)")
      ->check(CLI::ExistingDirectory.description(""))
      ->type_name("DIR");
  app.add_flag("--quiet", flags.quiet, "Show neither progress nor warnings");
}

ExitStatus WrongUsage(const std::string& problem) {
  Console().Error(problem + " (see broadsheet --help)");
  return ExitStatus::kUsage;
}

ExitStatus ParseAndRun(int argc, const char* const* argv) {
  Invocation invocation;
  CLI::App app("Turns Lectern documents into interactive articles.", "broadsheet");
  app.require_subcommand(0, 1);
  app.add_flag_callback(
      "--version", [&] { invocation.command = PrintVersion; }, "Print the version");
  DeclareCommonFlags(app, invocation.common);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    app.exit(help);
    return ExitStatus::kDone;
  } catch (const CLI::ParseError& error) {
    return WrongUsage(error.what());
  }
  if (!invocation.command) return WrongUsage("A command is required");
  return RunInSession(invocation.common, invocation.command);
}

}  // namespace

int Run(int argc, const char* const* argv) { return static_cast<int>(ParseAndRun(argc, argv)); }

}  // namespace cli
