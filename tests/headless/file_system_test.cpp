#include "headless/files/file_system.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/temporary_files.h"
#include "support/host_test.h"

namespace {

using testing::ElementsAre;
using FileSystem = test::HostTest;

TEST_F(FileSystem, ACopyThatFailsAtAnyWriteLeavesTheEarlierFile) {
  const LXFile source = Write(u"source", std::string(2 * kStreamBlockSize, 'n'));
  const LXFile target = Write(u"out/target", "earlier");
  auto& files = host::Service<headless::FileSystem>();
  for (int write = 1; write <= 3; ++write) {
    files.FailWrite(write);
    EXPECT_FALSE(files.Copy(source, target));
    EXPECT_EQ(Read(target), "earlier");
    EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("target"));
  }
  files.FailWrite(4);
  EXPECT_TRUE(files.Copy(source, target));
  EXPECT_EQ(Read(target), Read(source));
  EXPECT_EQ(target.ModificationTime(), source.ModificationTime());
}

TEST_F(FileSystem, AReplacementShowsOnlyOnceItIsCommitted) {
  const LXFile target = Write(u"edition", "earlier");
  ReplacementFile next(target);
  ASSERT_TRUE(host::WriteFile(next.Path(), "later"));
  EXPECT_EQ(Read(target), "earlier");
  EXPECT_TRUE(next.Commit());
  EXPECT_EQ(Read(target), "later");
  EXPECT_FALSE(ReplacementFile(Path(u"no such folder/edition")));
  EXPECT_FALSE(ReplacementFile(Path()));
}

TEST_F(FileSystem, AWalkEndsOnALoopOfLinks) {
  Write(u"site/b/page.html", "");
  ASSERT_EQ(symlink("..", Path(u"site/b/up").Native().c_str()), 0);
  EXPECT_THAT(*host::ListRecursively(Path(u"site")),
              ElementsAre(Path(u"site/b"), Path(u"site/b/page.html")));
}

TEST_F(FileSystem, APipeIsNotOpened) {
  ASSERT_EQ(mkfifo(Path(u"pipe").Native().c_str(), S_IRWXU), 0);
  EXPECT_FALSE(host::Files().OpenRead(Path(u"pipe")));
  EXPECT_FALSE(host::Files().OpenWrite(Path(u"pipe")));
}

}  // namespace
