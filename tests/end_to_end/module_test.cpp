/*
 * Checks the built command and its module from outside: the version line, the error without the
 * module, the module's exported symbols, and the script that polices includes.
 */
#include <fmt/core.h>

#include "support/host_test.h"
#include "support/project_paths.h"

namespace {

using Module = test::HostTest;

TEST_F(Module, TheCommandPrintsTheVersionOfTheModuleThatItLoaded) {
  const test::Outcome outcome = Shell("broadsheet --version");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(outcome.out.starts_with("Broadsheet 1.")) << outcome.out;
  EXPECT_TRUE(outcome.out.ends_with("/Broadsheet.so)\n")) << outcome.out;
}

TEST_F(Module, TheCommandSaysSoWhenTheModuleIsMissing) {
  // The copy runs from the test's folder, where no module lies beside it.
  const test::Outcome outcome =
      Shell("cp \"$(command -v broadsheet)\" . && ./broadsheet --version");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.starts_with("error: the plug-in cannot be loaded")) << outcome.err;
}

TEST_F(Module, ExportsOnlyItsEntryPoint) {
  const LXFile module = test::BinaryFolder() / u"Broadsheet.so";
  // The whole output is compared, so one more exported symbol fails the test as surely as a
  // missing one.
  EXPECT_EQ(Shell(fmt::format("nm -D --defined-only -j '{}'", module.Native())).out, "GetPlugIn\n");
}

TEST_F(Module, AWrongWayIncludeFailsTheBuild) {
  // The single quotes keep the shell from ending the command at the semicolon, while $PWD stays in
  // double quotes to be expanded.
  const std::string check =
      fmt::format("cmake -DFOLDER=\"$PWD/src/shared\" '-DVISIBLE=shared;host' -P '{}'",
                  (test::SourceFolder() / u"cmake/CheckIncludes.cmake").Native());
  Write(u"src/api/facade.h", "");
  const std::pair<const char*, int> kIncludes[] = {
      {"\"host/stream.h\"", 0}, {"<vector>", 0},       {"\"api/facade.h\"", 1},
      {"<api/facade.h>", 1},    {"\"../api/x.h\"", 1}, {"\"host/../api/facade.h\"", 1},
  };
  // Each case overwrites the same source file, so each check sees one include.
  // "host/../api/facade.h" must fail although it begins with a visible folder.
  for (const auto& [header, status] : kIncludes) {
    Write(u"src/shared/a.cpp", fmt::format("#include {}\n", header));
    EXPECT_EQ(Shell(check).status, status) << header;
  }
}

}  // namespace
