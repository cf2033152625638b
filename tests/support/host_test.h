#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/lx_file.h"
#include "support/printers.h"

namespace headless {
class Application;
}

namespace test {

/// What a program did.
struct Outcome {
  /// Its exit status, or 128 and the signal that ended it.
  int status = 0;
  std::string out;
  std::string err;
};

/// A running headless host with the plug-in loaded, in folders of its own. A test fails when it
/// leaves anything in the temporary folder.
class HostTest : public testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  headless::Application& Host() { return *application_; }

  /// A path in the test's own folder, and the host's three folders beside that one.
  LXFile Path(WideView relative = {}) const { return root_ / u"work" / relative; }
  LXFile AppFolder() const { return root_ / u"app"; }
  LXFile SettingsFolder() const { return root_ / u"settings"; }
  LXFile TemporaryFolder() const { return root_ / u"tmp"; }

  /// Writes a file, with any folders that it needs, past the host's streams. A relative path is
  /// one in the test's own folder.
  LXFile Write(const LXFile& file, std::string_view bytes) const;
  LXFile Write(WideView relative, std::string_view bytes) const;
  /// Fails the test when the file cannot be read.
  std::string Read(const LXFile& file) const;
  /// The files below `folder`, by their relative paths in order.
  std::vector<std::string> FilesBelow(const LXFile& folder) const;

  /// Runs a shell command in the test's own folder, with the host's settings and temporary
  /// folders, and with `broadsheet` on the path.
  Outcome Shell(const std::string& command) const;

 private:
  LXFile root_;
  std::unique_ptr<headless::Application> application_;
};

}  // namespace test
