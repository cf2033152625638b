/*
 * Drives an output folder through links, FIFOs and files that stand in its way, and then through
 * ordinary moves and removals. The first test builds a layout on disk for each row of a table,
 * lets Take try one operation, and compares the reported reason and a listing of the disk with
 * what is expected. Both tests run once with openat2 and once without, so the two ways of
 * resolving a path must behave alike. That switch outlives a folder, so each test turns it back on
 * at its end.
 */
#include "headless/files/output_folder.h"

#include <gmock/gmock.h>

#include "headless/files/file_system.h"
#include "headless/session/texts.h"
#include "support/host_test.h"

namespace {

using testing::HasSubstr;
using OutputFolder = test::HostTest;

enum class Step { kStatus, kCanPutFile, kCanPutFolder, kCreateFolder, kRead, kRenameOnto, kRemove };

// Brings the operations down to one answer, where false means refused. The read limit of 1024
// bytes is far above the few bytes in the test files, so size is no cause of a refusal, and
// kRenameOnto needs a file named draft in the folder.
bool Take(IOutputFolder& folder, Step step, WideView path) {
  switch (step) {
    case Step::kStatus:
      return folder.Status(path).has_value();
    case Step::kCanPutFile:
      return folder.CanPut(path, EntryKind::kFile);
    case Step::kCanPutFolder:
      return folder.CanPut(path, EntryKind::kFolder);
    case Step::kCreateFolder:
      return folder.CreateFolder(path);
    case Step::kRead:
      return folder.ReadFile(path, 1 << 10).has_value();
    case Step::kRenameOnto:
      return folder.Rename(u"draft", path);
    case Step::kRemove:
      return folder.Remove(path);
  }
  // A value outside the enum counts as done, which makes the refusal test fail instead of pass
  // unnoticed.
  return true;
}

/// How a folder was left: every entry's kind, mode, owner, size and link, and every file's bytes.
constexpr const char* kLayout =
    "find out shared -printf '%y %m %U:%G %s %p %l\\n' | sort && "
    "find out shared -type f | sort | xargs sha1sum";

TEST_F(OutputFolder, RefusesALinkOrAnotherKindOnTheWayOrInThePlaceAndChangesNothing) {
  struct Refusal {
    const char* layout;
    Step step;
    const char16_t* path;
    const char* said;
  };
  // The target of a link is resolved from the folder that holds the link, so ../shared is the
  // sibling of out.
  constexpr const char* kLinkOnTheWay = "ln -s ../shared out/Stack";
  constexpr const char* kLinkInThePlace = "ln -s ../shared/p.png out/a.png";
  constexpr const char* kDanglingLink = "ln -s nowhere out/a.png";
  constexpr const char* kFifo = "mkfifo out/a.png";
  constexpr const char* kFileOnTheWay = "echo mine > out/file";
  // The reason names the entry that stopped the step, not the path asked for: Stack/p.png is
  // refused because of out/Stack.
  const Refusal refusals[] = {
      {kLinkOnTheWay, Step::kStatus, u"Stack/p.png", "out/Stack: Is a symbolic link."},
      {kLinkOnTheWay, Step::kCanPutFile, u"Stack/p.png", "out/Stack: Is a symbolic link."},
      {kLinkOnTheWay, Step::kCreateFolder, u"Stack/inner", "out/Stack: Is a symbolic link."},
      {kLinkOnTheWay, Step::kRead, u"Stack/p.png", "out/Stack: Is a symbolic link."},
      {kLinkOnTheWay, Step::kRenameOnto, u"Stack/p.png", "out/Stack: Is a symbolic link."},
      {kLinkOnTheWay, Step::kRemove, u"Stack/p.png", "out/Stack: Is a symbolic link."},
      {kLinkOnTheWay, Step::kCanPutFolder, u"Stack", "out/Stack: Is a symbolic link."},
      {kLinkInThePlace, Step::kCanPutFile, u"a.png", "out/a.png: Is a symbolic link."},
      {kLinkInThePlace, Step::kRead, u"a.png", "out/a.png: Is a symbolic link."},
      {kLinkInThePlace, Step::kRenameOnto, u"a.png", "out/a.png: Is a symbolic link."},
      {kLinkInThePlace, Step::kRemove, u"a.png", "out/a.png: Is a symbolic link."},
      {kDanglingLink, Step::kCreateFolder, u"a.png/inner", "out/a.png: Is a symbolic link."},
      {kDanglingLink, Step::kRenameOnto, u"a.png", "out/a.png: Is a symbolic link."},
      {kFifo, Step::kCanPutFile, u"a.png", "out/a.png: Is a FIFO."},
      {kFifo, Step::kRead, u"a.png", "out/a.png: Is a FIFO."},
      {kFifo, Step::kRenameOnto, u"a.png", "out/a.png: Is a FIFO."},
      {kFifo, Step::kRemove, u"a.png", "out/a.png: Is a FIFO."},
      {kFifo, Step::kCreateFolder, u"a.png", "out/a.png: Not a directory."},
      {kFileOnTheWay, Step::kCanPutFolder, u"file", "out/file: Not a directory."},
      {kFileOnTheWay, Step::kCreateFolder, u"file/inner", "out/file: Not a directory."},
      {kFileOnTheWay, Step::kRenameOnto, u"file/p.png", "out/file: Not a directory."},
      {kFileOnTheWay, Step::kStatus, u"file/p.png", "out/file: Not a directory."},
  };
  auto& errors = host::Service<headless::ErrorState>();
  for (const bool openat2 : {true, false}) {
    headless::UseOpenat2(openat2);
    for (const Refusal& refusal : refusals) {
      const std::string where = std::string(refusal.layout) + ", " + ToUtf8(refusal.path) +
                                (openat2 ? "" : ", without openat2");
      // Each row starts from a fresh tree. The draft is the source for kRenameOnto, and
      // shared/p.png is what a followed link would reach.
      ASSERT_EQ(Shell("rm -rf out shared && mkdir -p out shared && echo mine > shared/p.png && "
                      "echo new > out/draft && " +
                      std::string(refusal.layout))
                    .status,
                0);
      // The listing takes in shared as well as out, so a change made through a link shows up too.
      const std::string before = Shell(kLayout).out;
      const auto folder = host::Files().OpenOutputFolder(Path(u"out"));
      ASSERT_TRUE(folder);
      // Without this, a reason left by an earlier row could satisfy the check below.
      errors.ForgetSystemReason();
      EXPECT_FALSE(Take(*folder, refusal.step, refusal.path)) << where;
      EXPECT_THAT(errors.WithSystemReason(""), HasSubstr(refusal.said)) << where;
      EXPECT_EQ(Shell(kLayout).out, before) << where;
    }
  }
  headless::UseOpenat2(true);
}

TEST_F(OutputFolder, MakesMovesAndRemovesBeneathItself) {
  auto& errors = host::Service<headless::ErrorState>();
  for (const bool openat2 : {true, false}) {
    headless::UseOpenat2(openat2);
    ASSERT_EQ(Shell("rm -rf out && mkdir out && echo new > out/draft && echo old > out/old").status,
              0);
    const auto folder = host::Files().OpenOutputFolder(Path(u"out"));
    ASSERT_TRUE(folder);
    const auto drafted = folder->Status(u"draft");
    ASSERT_TRUE(drafted && drafted->kind == EntryKind::kFile);
    // Missing parents are no failure either: nothing named a exists yet, and the answer is still
    // kMissing.
    EXPECT_EQ(folder->Status(u"a/b/c")->kind, EntryKind::kMissing);

    // Both a and b are missing here, so one call has to make the whole chain.
    ASSERT_TRUE(folder->CreateFolder(u"a/b"));
    ASSERT_TRUE(folder->Rename(u"draft", u"a/b/c"));
    // A file keeps what tells it from others when it moves.
    EXPECT_EQ(folder->Status(u"a/b/c"), drafted);
    EXPECT_EQ(folder->ReadFile(u"a/b/c", 64), "new\n");
    // The file has 4 bytes, so a limit of 2 gives nothing at all, not the first two bytes.
    EXPECT_EQ(folder->ReadFile(u"a/b/c", 2), std::nullopt);
    // A plain file in the place is replaced, unlike the links and FIFOs of the other test.
    ASSERT_TRUE(folder->Rename(u"a/b/c", u"old"));
    EXPECT_EQ(Read(Path(u"out/old")), "new\n");

    // A folder that holds anything stays, and that is no failure to tell of.
    EXPECT_TRUE(host::WriteFile(Path(u"out/a/b/mine"), "mine"));
    errors.ForgetSystemReason();
    EXPECT_FALSE(folder->Remove(u"a/b"));
    EXPECT_EQ(errors.WithSystemReason(""), "");
    EXPECT_TRUE(folder->Remove(u"a/b/mine"));
    EXPECT_TRUE(folder->Remove(u"a/b"));
    // Removing what is already gone counts as success, so a removal can be repeated.
    EXPECT_TRUE(folder->Remove(u"a/b"));
    EXPECT_EQ(FilesBelow(Path(u"out")), std::vector<std::string>{"old"});
    // A path has to be relative and plain: a parent step, a leading slash, an empty part, a dot or
    // no path at all is refused, even where it would lead to a file that exists.
    for (const WideView path : {u"../out/old", u"/old", u"a//b", u"./old", u""}) {
      EXPECT_FALSE(folder->Status(path)) << ToUtf8(path);
      EXPECT_FALSE(folder->Remove(path)) << ToUtf8(path);
    }
    errors.ForgetSystemReason();
  }
  headless::UseOpenat2(true);
  // The path now leads to a plain file, which cannot be opened as an output folder.
  EXPECT_FALSE(host::Files().OpenOutputFolder(Path(u"out/old")));
}

}  // namespace
