/*
 * Interrupts exports and collects part way, then checks what the next run removes, keeps and
 * writes. KilledExport and KilledCollect start a run, poll the disk through WaitUntil until a
 * stage shows, freeze the run with SIGSTOP and look again before choosing SIGKILL or SIGCONT,
 * because the run moves on between the poll and the stop. KilledAtACall needs no such timing:
 * strace delivers the kill at the n-th use of a system call, and a further run follows. The
 * helpers that read folders find nothing in a folder that does not exist yet, so polling can begin
 * before a run has made it.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "support/host_test.h"
#include "support/images.h"
#include "support/overlay_labels.h"
#include "support/packages.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace fs = std::filesystem;

// Both the pages written into the document and the page images expected in a whole package follow
// this number. The moment that looks for "asset_P20" takes it to be forty, so the two must change
// together.
constexpr int kPages = 40;

/// Names in `folder` now, while others may be adding and removing them.
std::vector<std::string> NamesIn(const LXFile& folder) {
  // A missing folder or an empty path sets the error code and gives an empty list. An error midway
  // ends the walk with the names read so far.
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder.Native(), error), end; !error && entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  return names;
}

bool AnyStartsWith(const std::vector<std::string>& names, std::string_view start) {
  return std::ranges::any_of(names,
                             [&](const std::string& name) { return name.starts_with(start); });
}

/// False when `seen` does not come true within a minute.
bool WaitUntil(const std::function<bool()>& seen) {
  // The steady clock keeps a change of the system's time from shortening or stretching the minute.
  // The condition is tried before the deadline, so one that already holds returns at once.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!seen()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // The states waited for can be brief, such as a draft that is soon renamed, and a long pause
    // could step right over them.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

/// Whether some other process holds the lock on `entry`, as a live run holds what it made.
bool IsHeldByAnother(const LXFile& entry) {
  // A lock taken with flock belongs to the open file description, so a fresh open is enough to
  // collide with the lock of another process. An entry that is missing, or is a symbolic link,
  // does not open and counts as not held.
  const int handle = open(entry.Native().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (handle < 0) return false;
  // LOCK_NB makes a held lock fail at once; without it this would hang on a stopped run. A free
  // lock is taken here for a moment, and the close below gives it back.
  const bool held = flock(handle, LOCK_EX | LOCK_NB) != 0;
  close(handle);
  return held;
}

std::size_t PageImagesOf(const LXFile& package) {
  return std::ranges::count_if(PathsOf(ReadPackage(package)), [](const std::string& path) {
    return path.starts_with("StackResources/asset_P");
  });
}

// Gives each test a document of many pages and an empty "out" folder. The lookups of the work
// folder and the run's folder read the disk anew at each call, so their answers change while a run
// goes on.
class KilledExport : public HostTest {
 protected:
  KilledExport() {
    std::string spreads;
    for (int page = 0; page < kPages; ++page) {
      // Doubled braces are literal ones for fmt. Pages differ in fill and letter: page 27 gets
      // "#2a6f97" and 1200 times "b", since 27 % 10 is 7 and 27 % 26 is 1.
      spreads += fmt::format(
          R"({}{{"pages": [{{"size": [768, 1024], "items": [
               {{"type": "frame", "bounds": [0, 0, 768, 512], "fill": "#2a6f9{}"}},
               {{"type": "text", "bounds": [40, 540, 688, 400], "columns": 2, "size": 16, "font": "Liberation Serif",
                 "runs": [{{"text": "{}"}}]}}]}}]}})",
          page == 0 ? "" : ",", page % 10, std::string(1200, 'a' + page % 26));
    }
    Write(u"forty.lecd", R"({"version": 1, "spreads": [)" + spreads + "]}");
    fs::create_directory(Path(u"out").Native());
  }

  std::string ExportInto(std::string_view output) const {
    return fmt::format("broadsheet export forty.lecd -o {} --format png", output);
  }

  LXFile WorkFolder() const { return InTemporaryFolder("Lectern_BNDLR_"); }
  /// The folder of a run's own, which holds its journal.
  LXFile RunFolder() const { return InTemporaryFolder("broadsheet-run-"); }

 private:
  // Returns the first match in directory order, which is no fixed order when several runs have
  // left or hold such folders. With no match the result has no path, which callers test with
  // HasPath.
  LXFile InTemporaryFolder(std::string_view start) const {
    for (const std::string& name : NamesIn(TemporaryFolder())) {
      if (name.starts_with(start)) return TemporaryFolder() / FromUtf8(name);
    }
    return {};
  }
};

TEST_F(KilledExport, LeavesNothingThatOutlivesTheNextExport) {
  // A whole package has to be there first, so that the kills below can be shown to leave it
  // untouched.
  ASSERT_EQ(Shell(ExportInto("out/forty.article")).status, 0);

  // Each condition is used twice: polled while the run goes on, and asked once more after the
  // stop, when the answer can no longer change under the test.
  const std::pair<const char*, std::function<bool()>> kMoments[] = {
      {"its work folder is made", [&] { return WorkFolder().HasPath(); }},
      {"half of the pages are drawn",
       [&] { return AnyStartsWith(NamesIn(WorkFolder() / u"Lectern_BNDLR_RSRC"), "asset_P20"); }},
      {"its draft is beside the target",
       [&] { return AnyStartsWith(NamesIn(Path(u"out")), ".draft-"); }},
  };
  std::string earlier = Read(Path(u"out/forty.article"));
  for (const auto& [moment, seen] : kMoments) {
    // A stop that comes too late, when the draft has taken the target's place, is tried again.
    for (int attempt = 0; attempt < 10; ++attempt) {
      Process run = Start(ExportInto("out/forty.article"));
      ASSERT_TRUE(WaitUntil(seen)) << moment;
      run.Signal(SIGSTOP);
      if (seen()) {
        run.Signal(SIGKILL);
        // Death by a signal is reported the way a shell does, as 128 plus its number: 137 for
        // SIGKILL.
        EXPECT_EQ(run.Wait(), 128 + SIGKILL) << moment;
        break;
      }
      run.Signal(SIGCONT);
      ASSERT_EQ(run.Wait(), 0) << moment;
      // The run that got away has replaced the package, so its bytes become the ones that later
      // kills must leave alone.
      earlier = Read(Path(u"out/forty.article"));
    }
  }
  // What the next run is to take away.
  EXPECT_TRUE(AnyStartsWith(NamesIn(Path(u"out")), ".draft-"));
  EXPECT_THAT(NamesIn(TemporaryFolder()), Not(IsEmpty()));
  // Compared inside EXPECT_TRUE, so a failure prints the message and not the bytes of two
  // packages.
  EXPECT_TRUE(Read(Path(u"out/forty.article")) == earlier) << "the earlier package changed";

  const Outcome last = Shell(ExportInto("out/forty.article"));
  EXPECT_EQ(last.status, 0) << last.err;
  // The listing includes names that begin with a dot, so a draft left behind would fail this.
  EXPECT_THAT(NamesIn(Path(u"out")), ElementsAre("forty.article"));
  EXPECT_THAT(NamesIn(TemporaryFolder()), IsEmpty());
  EXPECT_EQ(PageImagesOf(Path(u"out/forty.article")), kPages);
}

TEST_F(KilledExport, NeverTakesWhatARunBesideItStillOwns) {
  // Looks the draft up afresh at each call; it has no path once the draft has been renamed to its
  // target.
  const auto draft = [&]() -> LXFile {
    for (const std::string& name : NamesIn(Path(u"out"))) {
      if (name.starts_with(".draft-")) return Path(u"out") / FromUtf8(name);
    }
    return {};
  };
  const auto hasDraft = [&] { return draft().HasPath(); };
  // Stopped, the first run holds its journal, which lists its draft and its work folder, for as
  // long as the second lasts. A stop that comes after the draft has taken the target's place is
  // tried again.
  std::optional<Process> first;
  for (int attempt = 0; attempt < 10 && !first; ++attempt) {
    Process run = Start(ExportInto("out/first.article"));
    ASSERT_TRUE(WaitUntil(hasDraft));
    run.Signal(SIGSTOP);
    // Both must hold in the stopped run: the draft shows that the target is not in place yet, and
    // the lock shows that the run's folder is still claimed. A stopped process keeps its locks.
    if (hasDraft() && IsHeldByAnother(RunFolder())) {
      first.emplace(std::move(run));
    } else {
      run.Signal(SIGCONT);
      ASSERT_EQ(run.Wait(), 0);
    }
  }
  ASSERT_TRUE(first) << "the first run was never stopped in time";
  // The path is taken before the second run starts, because afterwards WorkFolder could just as
  // well find a folder of that run.
  const LXFile workFolder = WorkFolder();
  const Outcome second = Shell(ExportInto("out/second.article"));
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(workFolder.Exists());
  // The second run has ended and its own draft has become second.article, so the draft found here
  // is that of the first.
  EXPECT_TRUE(hasDraft());

  first->Signal(SIGCONT);
  EXPECT_EQ(first->Wait(), 0);
  EXPECT_THAT(NamesIn(Path(u"out")),
              testing::UnorderedElementsAre("first.article", "second.article"));
  EXPECT_EQ(PageImagesOf(Path(u"out/first.article")), kPages);
  EXPECT_EQ(PageImagesOf(Path(u"out/second.article")), kPages);
}

/// How many files lie below `folder` now, while a run may be adding to it.
std::size_t FilesIn(const LXFile& folder) {
  // A path that is empty or missing counts as zero files, which lets the collect test poll before
  // its draft folder exists.
  std::size_t count = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder.Native(), error), end; !error && entry != end;
       entry.increment(error)) {
    count += entry->is_regular_file(error) ? 1 : 0;
  }
  return count;
}

class KilledCollect : public HostTest {};

TEST_F(KilledCollect, LeavesNothingThatTheNextCollectKeeps) {
  constexpr int kPictures = 60;
  std::string items;
  for (int i = 0; i < kPictures; ++i) {
    // A seed of its own gives each picture other content, from 1 for the first to 60 for the last.
    Write(Path(u"doc/pics") / (IntegerText(i) + u".png"),
          PngBytes(Photograph(320, 320, static_cast<unsigned>(i + 1))));
    items +=
        fmt::format(R"({}{{"type": "image", "bounds": [0, {}, 40, 40], "file": "pics/{}.png"}})",
                    i == 0 ? "" : ",", i, i);
  }
  for (const WideView frame : {u"1", u"2", u"3"}) {
    Write(Path(u"doc/spin") / (WideString(frame) + u".png"), PngBytes({8, 8, kRed}));
  }
  items += R"(, {"type": "frame", "bounds": [100, 0, 90, 90], )" +
           OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + "}";
  Write(u"doc/a.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [768, 1024], "items": [)" +
                           items + "]}]}]}");
  const std::string collect = "broadsheet collect doc/a.lecd -o handover --yes";
  const auto draft = [&]() -> LXFile {
    for (const std::string& name : NamesIn(Path(u"handover"))) {
      if (name.starts_with(".draft-")) return Path(u"handover") / FromUtf8(name);
    }
    return {};
  };
  // Stopped halfway through its copies, before the document is in place, it is killed.
  bool killed = false;
  for (int attempt = 0; attempt < 10 && !killed; ++attempt) {
    Process run = Start(collect);
    // With 60 pictures this waits for more than 20 files in the draft, which leaves most copies
    // still to come.
    ASSERT_TRUE(WaitUntil([&] { return FilesIn(draft()) > kPictures / 3; }));
    run.Signal(SIGSTOP);
    killed = !Path(u"handover/a.lecd").Exists();
    // A run whose document is already in place is let go to finish. The result of the wait below
    // is not checked, since either ending is allowed.
    run.Signal(killed ? SIGKILL : SIGCONT);
    run.Wait();
    if (!killed) {
      // The finished collect must go, or its a.lecd would make each later attempt look too late as
      // well.
      ASSERT_EQ(Shell("rm -r handover").status, 0);
    }
  }
  ASSERT_TRUE(killed) << "the collect was never stopped in time";

  const Outcome again = Shell(collect);
  ASSERT_EQ(again.status, 0) << again.err;
  std::vector<std::string> expected = {"Overlay Assets/Image Sequence/spin/1.png",
                                       "Overlay Assets/Image Sequence/spin/2.png",
                                       "Overlay Assets/Image Sequence/spin/3.png", "a.lecd"};
  for (int i = 0; i < kPictures; ++i) expected.push_back(fmt::format("Links/pics/{}.png", i));
  // The lists are compared in order, and names sort as text: "10.png" comes before "2.png".
  std::ranges::sort(expected);
  EXPECT_EQ(FilesBelow(Path(u"handover")), expected);
}

}  // namespace

namespace {

/// Whether a program of that name is on the path.
bool HasProgram(const char* name) {
  // The shell's "command -v" succeeds only for a name it can run. The name goes into the command
  // unquoted, so it must be a plain word.
  return std::system(fmt::format("command -v {} >/dev/null 2>&1", name).c_str()) == 0;
}

class KilledAtACall : public test::HostTest {};

// Runs each command killed at the first to fourth use of each call, then whole, on the same
// folders throughout. Anything that one round leaves behind is therefore still there for the
// checks of the next.
TEST_F(KilledAtACall, LeavesNothingOfItsOwnAfterTheNextRunAndTheUsersFilesAsTheyWere) {
  if (!HasProgram("strace")) GTEST_SKIP() << "strace is not installed";
  Write(u"doc/pics/0.png", test::PngBytes(test::Photograph(64, 64, 1)));
  Write(u"doc/a.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [768, 1024], "items": [
      {"type": "image", "bounds": [0, 0, 40, 40], "file": "pics/0.png"}]}]}]})");
  const std::string kCommands[] = {"export doc/a.lecd -o out/a.article --format png",
                                   "collect doc/a.lecd -o handover --yes"};
  // The user's files of the program's shapes, and an earlier package beside the next.
  Write(u"out/.draft-0000abcd.tmp", "the user's");
  Write(u"handover/.draft-0000abcd/notes.txt", "the user's");
  // The export comes once before the kills, so the list expected of "out" also holds in the rounds
  // that only collect.
  ASSERT_EQ(Shell("broadsheet " + kCommands[0]).status, 0);
  // Each kill comes as the call begins: before a file takes its name, before a folder is made,
  // before a draft takes its place.
  for (const std::string& command : kCommands) {
    for (const char* call : {"linkat", "mkdir", "rename"}) {
      for (int nth = 1; nth <= 4; ++nth) {
        const Outcome killed = Shell(fmt::format(
            "strace -f -qq -o /dev/null -e trace={0} -e inject={0}:signal=KILL:when={1} "
            "broadsheet {2}",
            call, nth, command));
        const Outcome again = Shell("broadsheet " + command);
        ASSERT_EQ(again.status, 0) << command << ", " << call << " " << nth << ": " << again.err;
        EXPECT_THAT(NamesIn(TemporaryFolder()), IsEmpty()) << command << ", " << call << " " << nth;
        EXPECT_THAT(NamesIn(Path(u"out")),
                    testing::UnorderedElementsAre(".draft-0000abcd.tmp", "a.article"));
        EXPECT_EQ(Read(Path(u"out/.draft-0000abcd.tmp")), "the user's");
        EXPECT_EQ(Read(Path(u"handover/.draft-0000abcd/notes.txt")), "the user's");
        // Each collect takes the copy that an earlier one left, of the same bytes, as its own; no
        // draft stays.
        for (const std::string& file : FilesBelow(Path(u"handover"))) {
          EXPECT_TRUE(file == ".draft-0000abcd/notes.txt" || file == "a.lecd" ||
                      file == "Links/pics/0.png")
              << file << " after " << command << ", " << call << " " << nth;
        }
        // A status of 0 means that the command finished before its n-th such call, so a higher n
        // would kill nothing either.
        if (killed.status == 0) break;
      }
    }
  }
}

TEST_F(KilledAtACall, LeavesNoFolderForTheCopiesUntilTheDocumentThatNamesThemIsInPlace) {
  if (!HasProgram("strace")) GTEST_SKIP() << "strace is not installed";
  Write(u"doc/pics/0.png", test::PngBytes(test::Photograph(64, 64, 1)));
  Write(u"doc/a.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [768, 1024], "items": [
      {"type": "image", "bounds": [0, 0, 40, 40], "file": "pics/0.png"}]}]}]})");
  // An empty list of calls makes a run that exports and collects nothing, so what changes on the
  // disk after a kill is clearing up.
  Write(u"none.json", "[]");
  // Every draft goes on the disk before the commit, so some kill falls between the copies and it.
  for (int nth = 1;; ++nth) {
    // Without this, a document from an earlier round would satisfy the condition below and the
    // check would be skipped.
    ASSERT_EQ(Shell("rm -rf handover").status, 0);
    const Outcome killed = Shell(
        fmt::format("ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 "
                    "strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:signal=KILL:when={} "
                    "broadsheet collect doc/a.lecd -o handover --yes",
                    nth));
    ASSERT_EQ(Shell("broadsheet script none.json").status, 0);
    // Once the document is in place its copies belong there, so only a folder without it is
    // checked.
    if (!Path(u"handover/a.lecd").Exists()) {
      EXPECT_FALSE(Path(u"handover/Links").Exists()) << "killed at fsync " << nth;
    }
    if (killed.status == 0) break;
  }
}

}  // namespace
