#include "headless/files/file_system.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "headless/session/texts.h"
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

TEST_F(FileSystem, ALongFileThatGoesToTheDiskAsItGrowsKeepsEveryByte) {
  // Long enough to be sent on to the disk in steps, in uneven pieces, with its start written again
  // afterwards as a ZIP writer fills in its headers.
  constexpr std::size_t kLength = std::size_t{21} << 20;
  constexpr std::size_t kPiece = 65'521;
  std::string bytes(kLength, '\0');
  for (std::size_t at = 0; at < kLength; ++at) bytes[at] = static_cast<char>(at * 7 % 251);
  const LXFile file = Path(u"long");
  const auto stream = host::Files().OpenWrite(file);
  ASSERT_TRUE(stream);
  for (std::size_t at = 0; at < kLength; at += kPiece) {
    ASSERT_TRUE(stream->Write(std::string_view(bytes).substr(at, kPiece)));
  }
  bytes.replace(0, 4, "head");
  ASSERT_TRUE(stream->Seek(0));
  ASSERT_TRUE(stream->Write("head"));
  ASSERT_TRUE(stream->Close());
  EXPECT_TRUE(Read(file) == bytes);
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

TEST_F(FileSystem, ASecondNameKeepsAFileThatARenameReplaces) {
  const LXFile package = Write(u"out/pages.article", "earlier");
  const LXFile draft = Write(u"out/next", "later");
  auto& files = host::Service<headless::FileSystem>();
  TemporaryPath earlier(files.CreateUniqueLink(package, u".draft-", u".tmp"));
  ASSERT_TRUE(earlier);
  ASSERT_TRUE(files.Rename(draft, package));
  EXPECT_EQ(Read(earlier.Path()), "earlier");
  ASSERT_TRUE(files.Rename(earlier.Path(), package));
  earlier.Keep();
  EXPECT_EQ(Read(package), "earlier");
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("pages.article"));

  // Removing the second name leaves the file, and there is none for what is no file.
  EXPECT_TRUE(TemporaryPath(files.CreateUniqueLink(package, u".draft-", u".tmp")));
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("pages.article"));
  EXPECT_FALSE(files.CreateUniqueLink(Path(u"out"), u".draft-", u".tmp").HasPath());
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

TEST_F(FileSystem, RemovesWhatNoLiveRunHoldsOfExactlyItsOwnShapesAndKinds) {
  IFileSystem& files = host::Files();
  const LXFile folder = Path(u"out");
  // Names of the shapes and kinds that the host makes, which nothing holds: an ended run left them.
  Write(u"out/.draft-0123abcd.tmp", "draft");
  Write(u"out/Work_0a1b2c3d/page.png", "page");
  ASSERT_EQ(chmod(Path(u"out/Work_0a1b2c3d").Native().c_str(), 0700), 0);
  // Names that the host would not make, entries of another kind, and links: a user's.
  for (const WideView name :
       {u"out/.draft-notours.tmp", u"out/.draft-20240315-letter-to-editor.txt",
        u"out/.draft-0123abcd.tmp.txt", u"out/.draft-0123ABCD.tmp", u"out/Work_pictures/page.png",
        u"out/Work_0a1b2c3d4/page.png", u"out/.draft-cafe0001/notes.txt", u"out/Work_cafe0002",
        u"out/Work_cafe0003/page.png", u"elsewhere/page.png"}) {
    Write(name, "a user's");
  }
  ASSERT_EQ(chmod(Path(u"out/.draft-cafe0001").Native().c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(Path(u"out/.draft-00000000.tmp").Native().c_str(), 0600), 0);
  ASSERT_EQ(symlink("../elsewhere/page.png", Path(u"out/.draft-00000001.tmp").Native().c_str()), 0);
  ASSERT_EQ(symlink("../elsewhere", Path(u"out/Work_00000002").Native().c_str()), 0);
  const TemporaryPath live(files.CreateUniqueFolder(folder, u"Work_"));
  const TemporaryPath draft(files.CreateUniqueFile(folder, u".draft-", u".tmp"));
  ASSERT_TRUE(live && draft);

  files.RemoveAbandoned(folder, {u".draft-", u".tmp", UniqueKind::kFile});
  files.RemoveAbandoned(folder, {u"Work_", {}, UniqueKind::kFolder});
  EXPECT_FALSE(Path(u"out/.draft-0123abcd.tmp").Exists());
  EXPECT_FALSE(Path(u"out/Work_0a1b2c3d").Exists());
  EXPECT_TRUE(live.Path().IsFolder() && draft.Path().IsFile());
  EXPECT_THAT(FilesBelow(folder),
              testing::UnorderedElementsAre(
                  ".draft-0123ABCD.tmp", ".draft-0123abcd.tmp.txt", ".draft-00000000.tmp",
                  ".draft-00000001.tmp", ".draft-20240315-letter-to-editor.txt",
                  ".draft-cafe0001/notes.txt", ".draft-notours.tmp", ToUtf8(draft.Path().Name()),
                  "Work_0a1b2c3d4/page.png", "Work_cafe0002", "Work_cafe0003/page.png",
                  "Work_pictures/page.png"));
  EXPECT_TRUE(Path(u"out/Work_00000002").IsSymbolicLink());
  EXPECT_EQ(Read(Path(u"elsewhere/page.png")), "a user's");
}

TEST_F(FileSystem, AFailureKeepsTheSystemsReasonUntilALineNamesIt) {
  auto& files = host::Service<headless::FileSystem>();
  auto& errors = host::Service<headless::ErrorState>();
  const LXFile first = Path(u"first");
  files.FailWrite(1);
  EXPECT_FALSE(host::WriteFile(first, "full"));
  EXPECT_FALSE(files.CreateFolder(Path(u"first/inside")));
  EXPECT_FALSE(host::ReadFile(Path(u"nothing"), 1)) << "no reason: a question answered";
  EXPECT_EQ(errors.WithSystemReason("The text."),
            first.Native() + ": No space left on device. The text.");
  EXPECT_EQ(errors.WithSystemReason("The text."), "The text.");

  EXPECT_FALSE(files.CreateFolder(Path(u"first/inside")));
  errors.ForgetSystemReason();
  EXPECT_EQ(errors.WithSystemReason("The text."), "The text.");
}
