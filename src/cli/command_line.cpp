#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "headless/session/application.h"
#include "headless/session/plug_in_module.h"

namespace cli {
namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int PrintVersion() {
  const headless::PlugInModule module(headless::ExecutableFolder() / u"Broadsheet.so");
  if (!module.PlugIn()) {
    fmt::print(stderr, "error: the plug-in cannot be loaded: {}\n", module.Problem());
    return kExitFailed;
  }
  headless::Application application(headless::StandardFolders::FromEnvironment());
  if (application.LoadPlugIn(*module.PlugIn()) != kSuccess) return kExitFailed;

  const PlugInInfo info = module.PlugIn()->Info();
  const VersionPair version = info.version.value_or(VersionPair{});
  fmt::print("{} {}.{} ({})\n", ToUtf8(info.name), version.major, version.minor,
             module.PlugIn()->ResourceFile().Native());
  return kExitDone;
}

}  // namespace

int Run(int argc, const char* const* argv) {
  CLI::App app("Turns Lectern documents into interactive articles.", "broadsheet");
  app.add_flag("--version")->description("Print the version")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? kExitDone : kExitUsage;
  }
  return PrintVersion();
}

}  // namespace cli
