#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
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

/// A program that runs beside the test until it is waited for; one that is not is killed.
class Process {
 public:
  explicit Process(int id) : id_(id) {}
  Process(Process&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  Process& operator=(Process&&) = delete;
  ~Process();

  void Signal(int signal) const;
  /// Its exit status, or 128 and the signal that ended it.
  int Wait();

 private:
  int id_;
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

  /// What follows plays another run of the program: the host forgets what it read and wrote.
  static void NextRun();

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
  /// As `Shell`, without waiting; its output goes nowhere.
  Process Start(const std::string& command) const;

 private:
  /// The shell command line that runs `command` in the test's folders.
  std::string InFolders(const std::string& command) const;

  LXFile root_;
  std::unique_ptr<headless::Application> application_;
};

}  // namespace test
