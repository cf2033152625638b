// Files that a rename or a removal took, let go of on a thread of their own.

#include "headless/files/late_release.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/host_test.h"

namespace {

namespace fs = std::filesystem;
using LateRelease = test::HostTest;

/// A sparse file of `size` bytes, which the disk holds at no cost.
LXFile Sized(const LXFile& file, off_t size) {
  fs::create_directories(fs::path(file.Native()).parent_path());
  const int handle = open(file.Native().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(handle, 0);
  EXPECT_EQ(ftruncate(handle, size), 0);
  close(handle);
  return file;
}

headless::FileIdentity IdentityOf(const LXFile& file) {
  struct stat status {};
  EXPECT_EQ(lstat(file.Native().c_str(), &status), 0);
  return headless::FileIdentity::Of(status);
}

/// How many of the process's handles lead to a file whose name is gone from `folder`.
int HandlesOnRemovedFilesIn(const LXFile& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(entry.path(), error).native();
    if (!error && target.starts_with(folder.Native()) && target.ends_with(" (deleted)")) ++count;
  }
  return count;
}

TEST_F(LateRelease, AFileThatARenameTookGoesOnceItsHandleIsLetGo) {
  const LXFile earlier = Sized(Path(u"out/package"), 4 << 20);
  const LXFile draft = Write(u"out/draft", "new");
  {
    headless::LateRelease release;
    const int handle = release.Hold(earlier, IdentityOf(earlier));
    ASSERT_GE(handle, 0);
    ASSERT_EQ(rename(draft.Native().c_str(), earlier.Native().c_str()), 0);
    EXPECT_EQ(HandlesOnRemovedFilesIn(Path(u"out")), 1);
    release.Release(handle);
  }
  EXPECT_EQ(HandlesOnRemovedFilesIn(Path(u"out")), 0);
  EXPECT_EQ(Read(earlier), "new");
}

TEST_F(LateRelease, OnlyTheLargeRegularFilesThatAreNamedAreHeldAndNeverTooMany) {
  headless::LateRelease release;
  const LXFile file = Sized(Path(u"file"), 1 << 20);
  const LXFile other = Sized(Path(u"other"), 1 << 20);
  ASSERT_EQ(mkfifo(Path(u"pipe").Native().c_str(), 0644), 0);
  fs::create_symlink(file.Native(), Path(u"link").Native());
  // Another file now has the name, or the name leads elsewhere or to no file.
  EXPECT_EQ(release.Hold(file, IdentityOf(other)), -1);
  EXPECT_EQ(release.Hold(Path(u"link"), IdentityOf(file)), -1);
  EXPECT_EQ(release.Hold(Path(u"pipe"), IdentityOf(Path(u"pipe"))), -1);
  EXPECT_EQ(release.Hold(Path(u"missing"), IdentityOf(file)), -1);
  // One that keeps another name is not freed by a rename, and must not look open to the run.
  fs::create_hard_link(other.Native(), Path(u"second").Native());
  EXPECT_EQ(release.Hold(other, IdentityOf(other)), -1);

  // A folder's small files and links are left to the removal; a link leads out of it here.
  Sized(Path(u"folder/small"), 1000);
  fs::create_symlink(other.Native(), Path(u"folder/link").Native());
  for (int index = 0; index < 70; ++index) {
    Sized(Path(u"folder/pages") / (u"page" + FromUtf8(std::to_string(index))), 1 << 20);
  }
  const std::vector<int> held = release.HoldAll(Path(u"folder"));
  EXPECT_EQ(held.size(), 64U);
  for (const int handle : held) {
    struct stat status {};
    ASSERT_EQ(fstat(handle, &status), 0);
    EXPECT_NE(headless::FileIdentity::Of(status), IdentityOf(other));
  }
  // With every handle taken, even the file alone is not held until some are let go.
  EXPECT_EQ(release.HoldAll(file).size(), 0U);
  release.Release(held);
}

}  // namespace
