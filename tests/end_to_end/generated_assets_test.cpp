/*
 * Exports articles that keep their generated assets in a folder which the user or another export
 * also uses. The tests check that the user's files survive, that a run killed halfway does not
 * block the next, and that exports sharing a folder take turns. Document and ExportCall supply the
 * input, and PageImagesOf counts the page images in the finished package. Two tests start
 * processes side by side, and one holds the folder's lock itself to make an export wait.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "support/images.h"
#include "support/packages.h"
#include "support/script_test.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

/// A document of `pages` pages of one colour, with the picture `picture` on the first.
std::string Document(int pages, const std::string& colour,
                     const std::string& picture = "asset_P1.png") {
  std::string spreads;
  for (int page = 0; page < pages; ++page) {
    // Each page gets a spread of its own, with a comma before all but the first: three pages give
    // three spreads, and the picture sits in the first. Its path is resolved from the document's
    // folder. The inner text is passed as an argument, so its braces are not read as a format
    // again.
    spreads += fmt::format(R"({}{{"pages": [{{"size": [96, 128], "items": [
        {{"type": "frame", "bounds": [0, 0, 96, 128], "fill": "{}"}}{}]}}]}})",
                           page == 0 ? "" : ",", colour,
                           page == 0 ? fmt::format(R"(, {{"type": "image", "bounds": [8, 8, 40, 40],
                                                          "file": "{}"}})",
                                                   picture)
                                     : "");
  }
  return R"({"version": 1, "spreads": [)" + spreads + "]}";
}

// Counts by the start of the path, whatever number or ending follows. A document of three pages is
// expected to give 3.
std::size_t PageImagesOf(const LXFile& package) {
  return std::ranges::count_if(PathsOf(ReadPackage(package)), [](const std::string& path) {
    return path.starts_with("StackResources/asset_P");
  });
}

class GeneratedAssets : public ScriptTest {
 protected:
  /// A script that exports `document` to `output`, keeping the generated files in `folder`.
  static std::string ExportCall(const std::string& document, const std::string& output,
                                const std::string& folder) {
    // The width and height are those that Document gives its pages. The names are pasted into the
    // JSON unescaped, so they must not contain quotes or backslashes.
    return fmt::format(R"({{"method": "exportArticle", "params": {{
        "mipd": {{"$document": "{}"}}, "mild": null, "hlds": {{"$file": "{}"}},
        "miPm": {{"width": 96, "height": 128, "assetformat": "png",
                  "locationforgeneratedassets": {{"$file": "{}"}}}}}}}})",
                       document, output, folder);
  }

  // Reads the files at once into memory, keyed by name, so that a test can compare them after
  // exports have run or the files have moved.
  std::map<std::string, std::string> Bytes(const std::vector<std::string>& names) const {
    std::map<std::string, std::string> bytes;
    for (const std::string& name : names) bytes[name] = Read(Path(FromUtf8(name)));
    return bytes;
  }
};

// The folder for the assets is the document's own, so their names can meet the user's files. The
// test goes through three refusals: a picture that the document places, a file that it does not
// place, and a kept asset edited later. Between them, exports succeed once the names are free.
TEST_F(GeneratedAssets, TheFolderGetsOnlyTheAssetsAndKeepsEveryFileOfTheUsers) {
  // The document's own folder, with what a desk keeps there.
  Write(u"doc/asset_P1.png", PngBytes({8, 8, kBlue}));
  Write(u"doc/Unpacked20231224 notes.txt", "notes");
  Write(u"doc/Unpacked20240101/draft.txt", "draft");
  Write(u"doc/a.lecd", Document(3, "#2a6f97"));
  const std::vector<std::string> users = {"doc/asset_P1.png", "doc/Unpacked20231224 notes.txt",
                                          "doc/Unpacked20240101/draft.txt", "doc/a.lecd"};
  const auto before = Bytes(users);
  const std::string call = ExportCall("doc/a.lecd", "out.article", "doc");

  // The first page image would replace the picture that the document places.
  Outcome run = RunScript(call);
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("doc/asset_P1.png: The output would replace a file"));
  EXPECT_THAT(FilesBelow(Path(u"doc")),
              testing::UnorderedElementsAreArray({"asset_P1.png", "Unpacked20231224 notes.txt",
                                                  "Unpacked20240101/draft.txt", "a.lecd"}));
  EXPECT_FALSE(Path(u"out.article").Exists());

  // Placed elsewhere, the picture leaves room for the assets, which a second export replaces.
  ASSERT_EQ(Shell("mkdir doc/pic && mv doc/asset_P1.png doc/pic/bay.png").status, 0);
  Write(u"doc/a.lecd", Document(3, "#2a6f97", "pic/bay.png"));
  Write(u"doc/asset_P2.png", "the user's own");
  run = RunScript(call);
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, AllOf(HasSubstr("doc/asset_P2.png: The folder for generated assets holds"),
                             HasSubstr("(0x2197B)")));
  ASSERT_EQ(Shell("rm doc/asset_P2.png").status, 0);
  // The second round finds the first one's assets under the names that it needs, and has to
  // recognise them as replaceable where it refused the user's asset_P2.png.
  for (int round = 0; round < 2; ++round) {
    run = RunScript(call);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(PageImagesOf(Path(u"out.article")), 3U);
  EXPECT_THAT(FilesBelow(Path(u"doc")), IsSupersetOf({"asset_P2.png", "asset_P3.png",
                                                      "thumb_P3.png", ".broadsheet-generated"}));
  EXPECT_THAT(FilesBelow(Path(u"doc")), Not(Contains(HasSubstr("Vellum"))));
  EXPECT_EQ(Read(Path(u"doc/pic/bay.png")), before.at("doc/asset_P1.png"));
  // Leaves out the first name, whose picture was moved and is compared above, and the last, the
  // document that the test rewrote. Of the four names, the two starting with `Unpacked` remain.
  const std::vector<std::string> stillUsers(users.begin() + 1, users.end() - 1);
  for (const std::string& name : stillUsers) EXPECT_EQ(Read(Path(FromUtf8(name))), before.at(name));

  // A kept asset that the user has since changed is theirs.
  Write(u"doc/thumb_P3.png", "edited");
  EXPECT_EQ(RunScript(call).status, 1);
  EXPECT_EQ(Read(Path(u"doc/thumb_P3.png")), "edited");
}

TEST_F(GeneratedAssets, AnExportKilledWhileItPutsThemInPlaceLeavesTheFolderToTheNextOne) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs strace";
  Write(u"doc/pic/bay.png", PngBytes({8, 8, kBlue}));
  Write(u"doc/a.lecd", Document(3, "#2a6f97", "pic/bay.png"));
  Write(u"doc/notes.txt", "the user's");
  Write(u"a.json", "[" + ExportCall("doc/a.lecd", "out.article", "doc") + "]");
  Write(u"none.json", "[]");
  // A complete export comes first, so the killed ones have earlier assets to replace.
  ASSERT_EQ(Shell("broadsheet script a.json").status, 0);
  for (const char* call : {"rename", "renameat2"}) {
    // strace kills the program at its nth call, for n = 1, 2 and so on, until a run ends before
    // reaching that number. With three such calls, rounds one to three are killed and the fourth
    // ends the loop. Leak detection is off because it does not work under a tracer.
    for (int nth = 1;; ++nth) {
      const Outcome killed = Shell(fmt::format(
          "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 strace -f -qq -o /dev/null -e trace={0} "
          "-e inject={0}:signal=KILL:when={1} broadsheet script a.json",
          call, nth));
      // Even a script without calls has to end well on what the killed run left behind.
      ASSERT_EQ(Shell("broadsheet script none.json").status, 0);
      const Outcome again = Shell("broadsheet script a.json");
      ASSERT_EQ(again.status, 0) << "killed at " << call << " " << nth << ": " << again.err;
      EXPECT_EQ(Read(Path(u"doc/notes.txt")), "the user's");
      // Checked last, so that the round which was not killed is tested like the others.
      if (killed.status == 0) break;
    }
  }
  EXPECT_EQ(PageImagesOf(Path(u"out.article")), 3U);
}

TEST_F(GeneratedAssets, TwoExportsThatShareTheFolderNeverMix) {
  constexpr int kTrials = 12;
  // The page counts differ so that a mix shows: a package of A filled from B's assets could hold 9
  // page images instead of 14. Both documents and their picture lie in `pic`, away from the shared
  // folder `kept`.
  constexpr int kPagesOfA = 14;
  constexpr int kPagesOfB = 9;
  Write(u"pic/asset_P1.png", PngBytes({8, 8, kBlue}));
  Write(u"pic/a.lecd", Document(kPagesOfA, "#2a6f97"));
  Write(u"pic/b.lecd", Document(kPagesOfB, "#c9b079"));
  Write(u"a.json", "[" + ExportCall("pic/a.lecd", "a.article", "kept") + "]");
  Write(u"b.json", "[" + ExportCall("pic/b.lecd", "b.article", "kept") + "]");
  ASSERT_EQ(Shell("mkdir kept").status, 0);

  const auto start = std::chrono::steady_clock::now();
  for (int trial = 0; trial < kTrials; ++trial) {
    Process a = Start("broadsheet script a.json");
    Process b = Start("broadsheet script b.json");
    ASSERT_EQ(a.Wait(), 0) << trial;
    ASSERT_EQ(b.Wait(), 0) << trial;
    EXPECT_EQ(PageImagesOf(Path(u"a.article")), kPagesOfA) << trial;
    EXPECT_EQ(PageImagesOf(Path(u"b.article")), kPagesOfB) << trial;
  }
  // Allows the 24 exports five seconds each on average, so that waiting which does end, but far
  // too slowly, fails as well.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(2));
}

TEST_F(GeneratedAssets, AnExportWaitsForTheFolderAndCanBeCancelledMeanwhile) {
  Write(u"pic/asset_P1.png", PngBytes({8, 8, kBlue}));
  Write(u"pic/a.lecd", Document(2, "#2a6f97"));
  Write(u"a.json", "[" + ExportCall("pic/a.lecd", "a.article", "kept") + "]");
  ASSERT_EQ(Shell("mkdir kept").status, 0);

  // Another export holds the folder.
  const int held = open(Path(u"kept").Native().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Stands in for the other export by locking the directory itself. O_CLOEXEC matters: a program
  // started below would otherwise inherit the descriptor, and the lock would outlast the `close`
  // here, leaving that program waiting for itself.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  // Sends an interrupt after two seconds. `--preserve-status` hands on the program's own status
  // instead of the 124 that timeout reports; 130 is 128 plus 2, the number of SIGINT.
  const Outcome cancelled = Shell("timeout --preserve-status -s INT 2 broadsheet script a.json");
  EXPECT_EQ(cancelled.status, 130);
  EXPECT_THAT(cancelled.err, HasSubstr("Waiting for another export that uses "));
  EXPECT_THAT(FilesBelow(Path(u"kept")), testing::IsEmpty());

  Process waiting = Start("broadsheet script a.json");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(Path(u"a.article").Exists());
  // Releases the lock, as no other descriptor shares it, and the waiting export goes on.
  close(held);
  EXPECT_EQ(waiting.Wait(), 0);
  EXPECT_EQ(PageImagesOf(Path(u"a.article")), 2U);
  EXPECT_TRUE(Path(u"kept/asset_P2.png").IsFile());
}

}  // namespace
