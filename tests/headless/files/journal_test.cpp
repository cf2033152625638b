#include "headless/files/journal.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "headless/files/journal_format.h"
#include "support/host_test.h"

namespace {

/// Longer than a tick of the clock that stamps files, which is the kernel's coarse one.
constexpr std::chrono::milliseconds kFileClockTick{20};

using headless::Journal;
using headless::OwnKind;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace fs = std::filesystem;

class JournalTest : public test::HostTest {
 protected:
  /// Asks nothing: the sweep's own proof is what is tested here.
  static bool Anything(const std::string&) { return true; }

  std::string Native(WideView path) const { return Path(path).Native(); }

  void Sweep() const { Journal::SweepEndedRuns(TemporaryFolder(), Anything); }
};

TEST_F(JournalTest, AnEndedRunsJournalTakesAwayWhatItMadeAndNothingElse) {
  fs::create_directory(Native(u"out"));
  const LXFile user = Write(u"out/story.article", "the user's");
  Journal ended(TemporaryFolder());
  ASSERT_TRUE(ended.MakeFolder(Native(u"out/.draft-00000001"), 0700).identity);
  ASSERT_TRUE(ended.MakeFolder(Native(u"out/.draft-00000001/Links"), 0777).identity);
  ASSERT_TRUE(ended.MakeFile(Native(u"out/.draft-00000001/Links/a.png")).identity);
  ASSERT_TRUE(ended.MakeFile(Native(u"out/.draft-00000001/b.png")).identity);
  ASSERT_TRUE(ended.MakeFolder(Native(u"out/.draft-00000002"), 0700).identity);
  ASSERT_TRUE(ended.MakeFile(Native(u"out/.draft-00000002/c.png")).identity);
  ASSERT_TRUE(ended.MakeFile(Native(u"out/.draft-00000003.tmp")).identity);
  ASSERT_TRUE(ended.MakeLink(user.Native(), Native(u"out/.draft-00000004.tmp")).identity);
  ASSERT_TRUE(ended.MakeFile(Native(u"out/.draft-00000005.tmp")).identity);
  ASSERT_TRUE(ended.MakeFile(Native(u"out/.draft-00000006.tmp")).identity);
  ASSERT_TRUE(ended.MakeFile(Native(u"out/.draft-00000007.tmp")).identity);
  // A name that is taken is no one's to take: the journal strikes it out again.
  EXPECT_EQ(ended.MakeFile(user.Native()).error, EEXIST);
  EXPECT_EQ(ended.MakeLink(user.Native(), user.Native()).error, EEXIST);
  // The run put one file in place, moved another within its own folder, and a third over another
  // of its own names.
  ASSERT_EQ(rename(Native(u"out/.draft-00000007.tmp").c_str(),
                   Native(u"out/.draft-00000003.tmp").c_str()),
            0);
  ASSERT_EQ(rename(Native(u"out/.draft-00000005.tmp").c_str(), Native(u"out/kept.png").c_str()), 0);
  ASSERT_EQ(rename(Native(u"out/.draft-00000001/b.png").c_str(),
                   Native(u"out/.draft-00000001/Links/b.png").c_str()),
            0);
  // After the run, a user put a file into one of its folders, and another in place of its file.
  // The file system's clock is coarse: an entry made within the same tick as the run's, in an
  // inode that the run gave up, would have the identity and birth time of the run's own.
  std::this_thread::sleep_for(kFileClockTick);
  Write(u"out/.draft-00000002/notes.txt", "the user's");
  ASSERT_EQ(unlink(Native(u"out/.draft-00000006.tmp").c_str()), 0);
  Write(u"out/.draft-00000006.tmp", "the user's");
  // Entries that only have the shapes of the run's, one as the run would have made it.
  Write(u"out/.draft-0000abcd.tmp", "the user's");
  Write(u"out/.draft-0000abcd/page.png", "the user's");
  ASSERT_EQ(chmod(Native(u"out/.draft-0000abcd").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(Native(u"out/.draft-0000abce").c_str(), 0700), 0);

  Journal live(TemporaryFolder());
  ASSERT_TRUE(live.MakeFile(Native(u"out/.draft-00000008.tmp")).identity);
  ended.Close(false);
  Sweep();
  EXPECT_THAT(FilesBelow(Path(u"out")),
              UnorderedElementsAre(".draft-00000002/notes.txt", ".draft-00000006.tmp",
                                   ".draft-00000008.tmp", ".draft-0000abcd.tmp",
                                   ".draft-0000abcd/page.png", "kept.png", "story.article"));
  EXPECT_TRUE(Path(u"out/.draft-0000abce").IsFolder());
  EXPECT_EQ(Read(user), "the user's");
  EXPECT_EQ(Read(Path(u"out/.draft-00000006.tmp")), "the user's");
  // Only the live run's folder is left; it goes with its run.
  EXPECT_EQ(std::distance(fs::directory_iterator(TemporaryFolder().Native()), {}), 1);
  ASSERT_EQ(unlink(Native(u"out/.draft-00000008.tmp").c_str()), 0);
  live.Close(true);
}

/// The file system gives an inode that the run gave up to the next file that it makes, which
/// then has the identity of the first but a later birth time.
TEST_F(JournalTest, AFileInAnInodeThatTheRunHadUsedBeforeIsTheRunsOwn) {
  fs::create_directory(Native(u"out"));
  Journal ended(TemporaryFolder());
  ASSERT_TRUE(ended.MakeFolder(Native(u"out/.draft-00000001"), 0700).identity);
  // Files that the run makes and removes until one comes to an inode that it had given up.
  std::set<std::uint64_t> givenUp;
  std::string later;
  for (int attempt = 0; attempt < 50 && later.empty(); ++attempt) {
    const std::string path = Native(u"out/.draft-00000001/") + std::to_string(attempt);
    const auto made = ended.MakeFile(path).identity;
    ASSERT_TRUE(made);
    if (givenUp.contains(made->inode)) {
      later = path;
    } else {
      givenUp.insert(made->inode);
      ASSERT_EQ(unlink(path.c_str()), 0);
      std::this_thread::sleep_for(kFileClockTick);
    }
  }
  // The later file took another name in the run's folder, as a draft does when it is complete.
  if (!later.empty()) {
    ASSERT_EQ(rename(later.c_str(), Native(u"out/.draft-00000001/article.zip").c_str()), 0);
  }
  ended.Close(false);
  Sweep();
  if (later.empty()) GTEST_SKIP() << "The file system gave no inode back.";
  EXPECT_THAT(FilesBelow(Path(u"out")), IsEmpty());
  EXPECT_FALSE(Path(u"out/.draft-00000001").Exists());
}

TEST_F(JournalTest, ASecondNameStaysWhenItIsTheFilesLast) {
  const LXFile earlier = Write(u"out/story.article", "earlier");
  Journal ended(TemporaryFolder());
  ASSERT_TRUE(ended.MakeLink(earlier.Native(), Native(u"out/.draft-00000001.tmp")).identity);
  ASSERT_EQ(unlink(earlier.Native().c_str()), 0);
  ended.Close(false);
  Sweep();
  EXPECT_EQ(Read(Path(u"out/.draft-00000001.tmp")), "earlier");
}

TEST_F(JournalTest, NoCopyOrImitationOfAJournalCounts) {
  const LXFile user = Write(u"out/.draft-0000abcd.tmp", "the user's");
  Journal ended(TemporaryFolder());
  ASSERT_TRUE(ended.MakeFile(Native(u"out/.draft-00000001.tmp")).identity);
  ended.Close(false);
  // A copy of the journal in a folder of the same shape, and a journal written by hand that names
  // a user's file by its identity.
  fs::path run;
  for (const auto& entry : fs::directory_iterator(TemporaryFolder().Native())) run = entry.path();
  fs::copy(run, TemporaryFolder().Native() + "/broadsheet-run-0000abcd",
           fs::copy_options::recursive);
  struct stat status {};
  ASSERT_EQ(stat(user.Native().c_str(), &status), 0);
  fs::create_directory(TemporaryFolder().Native() + "/broadsheet-run-0000abce");
  std::ofstream(TemporaryFolder().Native() + "/broadsheet-run-0000abce/journal")
      << fmt::format("broadsheet-journal 1 {} 1 1\nf {} {} 0 {}\n", status.st_dev, status.st_dev,
                     status.st_ino, user.Native());
  ASSERT_EQ(rename(Native(u"out/.draft-00000001.tmp").c_str(), Native(u"out/kept").c_str()), 0);
  Write(u"out/.draft-00000001.tmp", "the user's, by the name the run had used");
  Sweep();
  EXPECT_THAT(FilesBelow(Path(u"out")),
              UnorderedElementsAre(".draft-00000001.tmp", ".draft-0000abcd.tmp", "kept"));
  EXPECT_THAT(
      FilesBelow(TemporaryFolder()),
      UnorderedElementsAre("broadsheet-run-0000abcd/journal", "broadsheet-run-0000abce/journal"));
  fs::remove_all(TemporaryFolder().Native() + "/broadsheet-run-0000abcd");
  fs::remove_all(TemporaryFolder().Native() + "/broadsheet-run-0000abce");
}

/// A run killed as it writes the first line of its journal leaves the journal empty, which lists
/// nothing, and the next run's sweep takes it away with its folder.
TEST_F(JournalTest, ARunKilledAsItBeginsItsJournalLeavesNothingAfterTheNextSweep) {
  fs::create_directory(Native(u"out"));
  const std::string draft = Native(u"out/.draft-00000001.tmp");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The kernel kills the run at its first `write`.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(filter), .filter = filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      _exit(2);
    }
    Journal run(TemporaryFolder());
    run.MakeFile(draft);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  ASSERT_THAT(FilesBelow(TemporaryFolder()), testing::Contains(testing::EndsWith("/journal")));
  Sweep();
  EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty());
  EXPECT_THAT(FilesBelow(Path(u"out")), IsEmpty());
  EXPECT_EQ(std::distance(fs::directory_iterator(TemporaryFolder().Native()), {}), 0);
}

/// A run sweeps only what it could have made itself: a run folder or journal that someone else
/// owns, or may write, could say anything, and stays with all that it lists.
TEST_F(JournalTest, ARunFolderOrJournalThatOthersCouldHaveWrittenStays) {
  struct Case {
    const char* what;
    mode_t folderMode;
    mode_t journalMode;
    uid_t folderOwner;
    uid_t journalOwner;
    bool secondName;
  };
  const uid_t self = geteuid();
  const uid_t other = self + 1;
  const Case cases[] = {
      {"a folder that its group may write", 0770, 0600, self, self, false},
      {"a folder that anyone may write", 01777, 0600, self, self, false},
      {"a journal that its group may write", 0700, 0620, self, self, false},
      {"a journal that anyone may write", 0700, 0602, self, self, false},
      {"a journal with a second name", 0700, 0600, self, self, true},
      {"a folder of another user", 0700, 0600, other, self, false},
      {"a journal of another user", 0700, 0600, self, other, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // Only the superuser can give a folder or a file to another owner.
    if ((row.folderOwner != self || row.journalOwner != self) && self != 0) continue;
    Journal ended(TemporaryFolder());
    const std::string listed = Native(u"out/.draft-00000001.tmp");
    fs::create_directories(Native(u"out"));
    ASSERT_TRUE(ended.MakeFile(listed).identity);
    ended.Close(false);
    fs::path run;
    for (const auto& entry : fs::directory_iterator(TemporaryFolder().Native())) run = entry.path();
    const std::string journal = (run / "journal").native();
    ASSERT_EQ(chmod(run.c_str(), row.folderMode), 0);
    ASSERT_EQ(chmod(journal.c_str(), row.journalMode), 0);
    ASSERT_EQ(lchown(run.c_str(), row.folderOwner, -1), 0);
    ASSERT_EQ(lchown(journal.c_str(), row.journalOwner, -1), 0);
    if (row.secondName) {
      ASSERT_EQ(link(journal.c_str(), Native(u"journal").c_str()), 0);
    }
    Sweep();
    EXPECT_THAT(FilesBelow(Path(u"out")), UnorderedElementsAre(".draft-00000001.tmp"));
    EXPECT_THAT(FilesBelow(TemporaryFolder()),
                UnorderedElementsAre(run.filename().native() + "/journal"));
    fs::remove_all(run);
    fs::remove_all(Native(u"out"));
    fs::remove(Native(u"journal"));
  }
}

/// A commit that a kill left open is finished: every draft that is still as it was made takes its
/// place where the place holds what it held, and the earlier files go. One that ended stays ended.
TEST_F(JournalTest, TheSweepFinishesACommitThatAKillLeftOpen) {
  for (const WideView name : {u"a", u"b", u"c", u"d"}) {
    Write(Path(u"out") / name, "earlier " + ToUtf8(name));
  }
  const auto draftFor = [&](Journal& journal, WideView name, int number) {
    const std::string draft = Native(u"out/.draft-0000000") + std::to_string(number) + ".tmp";
    const std::string second = Native(u"out/.draft-0000001") + std::to_string(number) + ".tmp";
    const std::string target = Path(u"out").Native() + "/" + ToUtf8(name);
    EXPECT_TRUE(journal.MakeFile(draft).identity);
    std::ofstream(draft) << "new " << ToUtf8(name);
    EXPECT_TRUE(journal.MakeLink(target, second).identity);
    const auto earlier = headless::EntryAt(target, OwnKind::kFile);
    return headless::CommitMove{{*headless::EntryAt(draft, OwnKind::kFile), draft},
                                target,
                                headless::JournalEntry{*earlier, second}};
  };
  Journal ended(TemporaryFolder());
  const headless::CommitRecord commit = {draftFor(ended, u"a", 1), draftFor(ended, u"b", 2),
                                         draftFor(ended, u"c", 3)};
  ASSERT_TRUE(ended.BeginCommit(headless::CommitLines(commit)));
  // The first draft took its place before the kill; then someone put a file of their own at "c".
  ASSERT_EQ(rename(commit[0].draft.path.c_str(), commit[0].target.c_str()), 0);
  ASSERT_EQ(unlink(commit[2].target.c_str()), 0);
  Write(u"out/c", "the user's");
  ended.Close(false);

  Journal finished(TemporaryFolder());
  ASSERT_TRUE(finished.BeginCommit(headless::CommitLines({draftFor(finished, u"d", 4)})));
  finished.EndCommit();
  finished.Close(false);

  Sweep();
  EXPECT_EQ(Read(Path(u"out/a")), "new a");
  EXPECT_EQ(Read(Path(u"out/b")), "new b");
  EXPECT_EQ(Read(Path(u"out/c")), "the user's");
  EXPECT_EQ(Read(Path(u"out/d")), "earlier d");
  // The earlier "c" has no other name, and keeps that one.
  EXPECT_THAT(FilesBelow(Path(u"out")),
              UnorderedElementsAre("a", "b", "c", "d", ".draft-00000013.tmp"));
  EXPECT_EQ(Read(Path(u"out/.draft-00000013.tmp")), "earlier c");
  EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty());
}

}  // namespace
