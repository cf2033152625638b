/*
 * Gives each test a fresh folder tree with a headless host running in it, and runs outside
 * programs against the same folders. The constructor makes the folders before it starts the
 * application on them, and the destructor takes things down in reverse. Shell and Start share one
 * command prefix, so a program sees the same settings and temporary folders as the host in the
 * test.
 */
#include "support/host_test.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "api/plug_in.h"
#include "headless/files/file_system.h"
#include "headless/session/application.h"
#include "support/project_paths.h"

namespace fs = std::filesystem;

namespace test {

HostTest::HostTest() {
  // Resolving links first keeps them out of root_ and the paths built on it. mkdtemp writes the
  // folder's real name over the X's, so it needs a buffer that it may change.
  std::string pattern = fs::canonical(fs::temp_directory_path()) / "broadsheet-test-XXXXXX";
  root_ = LXFile::FromNative(mkdtemp(pattern.data()));
  for (const LXFile& folder : {Path(), AppFolder(), SettingsFolder(), TemporaryFolder()}) {
    fs::create_directory(folder.Native());
  }
  application_ = std::make_unique<headless::Application>(
      headless::StandardFolders{AppFolder(), SettingsFolder(), TemporaryFolder()});
  EXPECT_EQ(application_->LoadPlugIn(brod::ThePlugIn()), kSuccess);
}

HostTest::~HostTest() {
  // The application must be gone before the check below, so that its shutdown is complete when the
  // temporary folder is searched.
  application_.reset();
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(TemporaryFolder().Native(), ignored)) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
  fs::remove_all(root_.Native(), ignored);
}

void HostTest::NextRun() { host::Service<headless::FileSystem>().Record().Clear(); }

LXFile HostTest::Write(const LXFile& file, std::string_view bytes) const {
  LXFile target = Path() / file;
  fs::create_directories(target.Parent().Native());
  EXPECT_TRUE(std::ofstream(target.Native(), std::ios::binary) << bytes) << target.Native();
  return target;
}

LXFile HostTest::Write(WideView relative, std::string_view bytes) const {
  return Write(LXFile(relative), bytes);
}

std::string HostTest::Read(const LXFile& file) const {
  const std::ifstream stream((Path() / file).Native(), std::ios::binary);
  EXPECT_TRUE(stream) << "cannot read " << file.Native();
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

std::vector<std::string> HostTest::FilesBelow(const LXFile& folder) const {
  const fs::path top = (Path() / folder).Native();
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(top));
  }
  // Directory iteration has no fixed order, so tests could not compare the list without this.
  std::ranges::sort(files);
  return files;
}

std::string HostTest::InFolders(const std::string& command) const {
  return fmt::format("cd '{}' && export XDG_CONFIG_HOME='{}' TMPDIR='{}' PATH='{}':\"$PATH\" && {}",
                     Path().Native(), SettingsFolder().Native(), TemporaryFolder().Native(),
                     BinaryFolder().Native(), command);
}

Outcome HostTest::Shell(const std::string& command) const {
  const LXFile out = root_ / u"stdout";
  const LXFile err = root_ / u"stderr";
  // The parentheses make the redirections cover the whole command, even one like "a; b". The line
  // break before the closing one keeps a trailing shell comment from swallowing it.
  const std::string line =
      InFolders(fmt::format("({}\n) </dev/null >'{}' 2>'{}'", command, out.Native(), err.Native()));
  const int status = std::system(line.c_str());
  return {WEXITSTATUS(status), Read(out), Read(err)};
}

Process HostTest::Start(const std::string& command) const {
  // With exec the program takes over the shell's process, so signals sent to the forked id reach
  // the program itself. The command must therefore be a single one: of "a; b" only the first would
  // run.
  const std::string line = InFolders("exec " + command + " </dev/null >/dev/null 2>&1");
  const pid_t id = fork();
  if (id == 0) {
    execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
    // Reached only when execl fails. _exit skips the exit handlers and stream buffers that the
    // child copied from the test program.
    _exit(127);
  }
  EXPECT_GT(id, 0) << "cannot start " << command;
  return Process(id);
}

Process::~Process() {
  if (id_ <= 0) return;
  Signal(SIGKILL);
  Wait();
}

void Process::Signal(int signal) const {
  if (id_ > 0) kill(id_, signal);
}

int Process::Wait() {
  int status = 0;
  // The id is cleared before the wait, so a second call gives -1, and neither Signal nor the
  // destructor can hit a later process that was given the same number.
  if (id_ <= 0 || waitpid(std::exchange(id_, 0), &status, 0) < 0) return -1;
  constexpr int kSignalled = 128;
  // A program ended by SIGKILL, signal 9, gives 137, as a shell would report it.
  return WIFSIGNALED(status) ? kSignalled + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace test
