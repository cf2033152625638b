/*
 * Runs the headless file system against real files in the test's folder and checks what is left on
 * disk after success and after failure. Outputs are followed through copies, long streams,
 * replacements and second names, with FailWrite making a chosen write fail where a full disk is
 * needed. Other tests walk folders through symbolic links, refuse pipes, and follow a system error
 * from the call that failed to the line that reports it.
 */
#include "headless/files/file_system.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include "headless/files/file_stream.h"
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
  // FailWrite counts from the call, so each round fails one write later in a fresh copy. The
  // folder must then hold just the target, with no half-written file beside it.
  for (int write = 1; write <= 3; ++write) {
    files.FailWrite(write);
    EXPECT_FALSE(files.Copy(source, target));
    EXPECT_EQ(Read(target), "earlier");
    EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("target"));
  }
  // The copy is done in fewer than four writes, so this failure is not reached. That shows the
  // loop above has covered every write of the copy.
  files.FailWrite(4);
  EXPECT_TRUE(files.Copy(source, target));
  EXPECT_EQ(Read(target), Read(source));
  EXPECT_EQ(target.ModificationTime(), source.ModificationTime());
}

TEST_F(FileSystem, ALongFileThatGoesToTheDiskAsItGrowsKeepsEveryByte) {
  // Long enough to be sent on to the disk in steps, and for the disk to be flushed twice on the
  // way, in uneven pieces, with its start written again afterwards as a ZIP writer fills in its
  // headers. Once on the stream that opened it, and once handed over halfway to a worker's thread.
  constexpr std::size_t kLength = std::size_t{70} << 20;
  // The piece is a little under 64 KiB, so cuts drift against any block size that is a power of
  // two. The 73,400,320 bytes make 1,120 whole pieces and a last one of 16,800.
  constexpr std::size_t kPiece = 65'521;
  std::string bytes(kLength, '\0');
  // The pattern repeats every 251 bytes, a prime, so a block that is lost, doubled or put in the
  // wrong place does not match its neighbour's bytes.
  for (std::size_t at = 0; at < kLength; ++at) bytes[at] = static_cast<char>(at * 7 % 251);
  const auto writeFrom = [&](ITWStream& stream, std::size_t start, std::size_t end) {
    for (std::size_t at = start; at < end; at += kPiece) {
      if (!stream.Write(std::string_view(bytes).substr(at, std::min(kPiece, end - at))))
        return false;
    }
    return true;
  };
  const std::string written = std::string("head") + bytes.substr(4);

  for (const bool handOver : {false, true}) {
    const LXFile file = Path(handOver ? u"handed over" : u"long");
    auto stream = headless::FileStream::OpenWrite(file, [] { return true; });
    ASSERT_TRUE(stream);
    std::unique_ptr<headless::FileStream> taker;
    if (handOver) {
      // Rounded down to whole pieces, here 560 of them or 36,691,760 bytes, so that the pieces are
      // cut at the same places as without a handover.
      constexpr std::size_t kHalf = kLength / 2 / kPiece * kPiece;
      ASSERT_TRUE(writeFrom(*stream, 0, kHalf));
      taker = stream->HandOver();
      ASSERT_TRUE(taker);
      // Closing the stream that gave the file away must succeed and must not end the file for the
      // taker, which still has the second half to write.
      EXPECT_TRUE(stream->Close());
      // std::ref is needed because std::async copies its arguments. get() waits for the worker, so
      // the two threads do not use the taker at the same time, and the locals that writeFrom
      // refers to stay alive.
      ASSERT_TRUE(
          std::async(std::launch::async, writeFrom, std::ref(*taker), kHalf, kLength).get());
    } else {
      ASSERT_TRUE(writeFrom(*stream, 0, kLength));
    }
    ITWStream& writer = taker ? *taker : *stream;
    ASSERT_TRUE(writer.Seek(0));
    ASSERT_TRUE(writer.Write("head"));
    ASSERT_TRUE(writer.Close());
    // Compared inside EXPECT_TRUE, so that a failure does not print two texts of 70 MiB.
    EXPECT_TRUE(Read(file) == written) << (handOver ? "handed over" : "on one stream");
  }
}

TEST_F(FileSystem, AReplacementShowsOnlyOnceItIsCommitted) {
  const LXFile target = Write(u"edition", "earlier");
  // The new content goes to a path of its own, and the target keeps the old content until Commit.
  // Where no such file can be made, as in a folder that is not there, the object tests as false.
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
  // The link is a second name for the same file, not a copy. The rename below gives the name
  // "pages.article" to another file, and the earlier one lives on under this name.
  TemporaryPath earlier(files.CreateUniqueLink(package, u".draft-", u".tmp"));
  ASSERT_TRUE(earlier);
  ASSERT_TRUE(files.Rename(draft, package));
  EXPECT_EQ(Read(earlier.Path()), "earlier");
  ASSERT_TRUE(files.Rename(earlier.Path(), package));
  // The second name has just been moved back onto the package. Keep comes after that rename, so
  // that a failure before it still has the name removed.
  earlier.Keep();
  EXPECT_EQ(Read(package), "earlier");
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("pages.article"));

  // Removing the second name leaves the file, and there is none for what is no file.
  EXPECT_TRUE(TemporaryPath(files.CreateUniqueLink(package, u".draft-", u".tmp")));
  // The TemporaryPath was a temporary of the statement above, so its name is already gone from the
  // folder here.
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("pages.article"));
  EXPECT_FALSE(files.CreateUniqueLink(Path(u"out"), u".draft-", u".tmp").HasPath());
}

TEST_F(FileSystem, ASecondNameDoesNotMakeAFileTheRunsOwn) {
  const LXFile package = Write(u"out/pages.article", "earlier");
  auto& files = host::Service<headless::FileSystem>();
  const TemporaryPath earlier(files.CreateUniqueLink(package, u".draft-", u".tmp"));
  ASSERT_TRUE(earlier);
  // Read by either name, the package is an input, and no output may take its place.
  EXPECT_TRUE(files.OpenRead(earlier.Path()));
  // The file was read by its second name and is refused by its first, so inputs are known by the
  // file itself and not by its path. The refusal has to come before anything is cut short, as the
  // content shows.
  EXPECT_FALSE(files.OpenWrite(package));
  EXPECT_FALSE(files.OpenWrite(earlier.Path()));
  EXPECT_EQ(Read(package), "earlier");
}

TEST_F(FileSystem, AWalkEndsOnALoopOfLinks) {
  Write(u"site/b/page.html", "");
  // A relative target is resolved from the folder that holds the link, so "up" leads back to
  // "site". It is not listed, not even as an entry.
  ASSERT_EQ(symlink("..", Path(u"site/b/up").Native().c_str()), 0);
  EXPECT_THAT(*host::ListRecursively(Path(u"site")),
              ElementsAre(Path(u"site/b"), Path(u"site/b/page.html")));
}

TEST_F(FileSystem, AWalkEntersEachFolderOnceWhateverLinksLeadToIt) {
  // Six folders that link to each other stand for almost two thousand paths, and more folders for
  // a number that grows with the factorial of their count.
  constexpr int kLinkedFolders = 6;
  // A failed ASSERT leaves just this lambda, and the test goes on.
  const auto link = [&](const std::string& target, const WideString& name) {
    ASSERT_EQ(symlink(target.c_str(), Path(name).Native().c_str()), 0) << ToUtf8(name);
  };
  for (int i = 0; i < kLinkedFolders; ++i) {
    const WideString folder = u"site/d" + FromUtf8(std::to_string(i));
    Write(Path(folder + u"/page.html"), "");
    for (int j = 0; j < kLinkedFolders; ++j) {
      // Every folder links to the five others, 30 links in all. Paths that enter no folder twice
      // number 6 + 30 + 120 + 360 + 720 + 720 = 1,956.
      if (i != j) link("../d" + std::to_string(j), folder + u"/l" + FromUtf8(std::to_string(j)));
    }
  }
  // A folder outside, linked to twice, is walked under the first link's name.
  Write(u"shared/logo.png", "");
  link("../shared", u"site/a");
  link("../../shared", u"site/d0/z");

  std::vector<LXFile> expected;
  for (int i = 0; i < kLinkedFolders; ++i) {
    const WideString folder = u"site/d" + FromUtf8(std::to_string(i));
    expected.push_back(Path(folder));
    expected.push_back(Path(folder + u"/page.html"));
  }
  // The linked folder comes after all the real ones, though "a" sorts before "d0", and "site/d0/z"
  // is missing because its folder has been walked by then.
  expected.push_back(Path(u"site/a"));
  expected.push_back(Path(u"site/a/logo.png"));
  EXPECT_THAT(*host::ListRecursively(Path(u"site")), testing::ElementsAreArray(expected));
}

TEST_F(FileSystem, APipeIsNotOpened) {
  // Opening a pipe ordinarily waits for someone at its other end, so a file system that tried it
  // could hang here instead of failing.
  ASSERT_EQ(mkfifo(Path(u"pipe").Native().c_str(), S_IRWXU), 0);
  EXPECT_FALSE(host::Files().OpenRead(Path(u"pipe")));
  EXPECT_FALSE(host::Files().OpenWrite(Path(u"pipe")));
}

}  // namespace

TEST_F(FileSystem, AFailureKeepsTheSystemsReasonUntilALineNamesIt) {
  auto& files = host::Service<headless::FileSystem>();
  auto& errors = host::Service<headless::ErrorState>();
  const LXFile first = Path(u"first");
  files.FailWrite(1);
  EXPECT_FALSE(host::WriteFile(first, "full"));
  // This fails as well, since "first" is no folder, but the reason kept is that of the earlier
  // failure, the full disk.
  EXPECT_FALSE(files.CreateFolder(Path(u"first/inside")));
  EXPECT_FALSE(host::ReadFile(Path(u"nothing"), 1)) << "no reason: a question answered";
  EXPECT_EQ(errors.WithSystemReason("The text."),
            first.Native() + ": No space left on device. The text.");
  // The line above used the reason up, so it is not told a second time of a failure that has
  // nothing to do with it.
  EXPECT_EQ(errors.WithSystemReason("The text."), "The text.");

  EXPECT_FALSE(files.CreateFolder(Path(u"first/inside")));
  errors.ForgetSystemReason();
  EXPECT_EQ(errors.WithSystemReason("The text."), "The text.");
}
