/*
 * Runs exports into folders from end to end and checks what they leave on disk. The fixture writes
 * a one-page document with a slideshow, FolderExport builds the script call for it, and Layout and
 * FilesBelow describe a folder, so that a test can compare its state before and after a run.
 * Successful exports have to replace what earlier ones wrote and spare the rest; refused or failed
 * ones have to leave the folder as it was. Shell commands and Path name the same places, since
 * both start from the test's own folder.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "support/documents.h"
#include "support/images.h"
#include "support/overlay_labels.h"
#include "support/script_test.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// A slideshow, whose states the export draws into generated overlay files.
const std::string kSlideshow =
    R"({"type": "multiState", "name": "Show", "bounds": [0, 90, 80, 80], )" +
    OverlayLabels({{"AutoStart", "true"}}) + R"(, "states": [
         {"items": [{"type": "frame", "fill": "#ff0000"}]},
         {"items": [{"type": "frame", "fill": "#0000ff"}]}]})";

// Holds the document and the helpers that the tests share. FolderExport names doc/a.lecd in each
// call, so a test that needs other content overwrites that file before it runs the script.
class FolderExports : public ScriptTest {
 protected:
  FolderExports() { Write(u"doc/a.lecd", OnePage(kSlideshow)); }

  // `more` lands right behind `true` inside the options object, so it has to start with a comma,
  // as in `, "locationForGeneratedAssets": ...`. Both arguments enter the JSON unescaped. The
  // result is one bare call: a script file for the command line needs it wrapped in square
  // brackets.
  static std::string FolderExport(const std::string& output, const std::string& more = {}) {
    return fmt::format(R"({{"method": "exportDocument", "params": {{
        "document": {{"$document": "doc/a.lecd"}}, "output": {{"$file": "{}"}},
        "options": {{"outputToDirectory": true{}}}}}}})",
                       output, more);
  }

  /// How the folders were left: every entry's kind, mode, owner, size and link, and every file's
  /// bytes.
  std::string Layout(const std::string& folders = "out shared") const {
    // Sorting makes the text independent of the order in which a directory lists its entries.
    // Times are not printed, so a file replaced by an equal one looks the same here. `-r` keeps
    // sha1sum from reading its input when there are no files. `folders` goes to the shell as it
    // is: several are separated by blanks, and a name with special characters needs its own
    // quotes.
    return Shell("find " + folders + " -printf '%y %m %U:%G %s %p %l\\n' | sort && find " +
                 folders + " -type f | sort | xargs -r sha1sum")
        .out;
  }

  /// The folders in which the overlays' generated files lie.
  std::vector<std::string> ResourceFolders(const LXFile& folder) const {
    std::vector<std::string> folders;
    for (const std::string& path : FilesBelow(folder)) {
      if (!path.starts_with("OverlayResources/")) continue;
      const std::string inner = path.substr(0, path.rfind('/'));
      // Compares with the last folder alone, so the files of one folder have to follow each other
      // in the list. `OverlayResources/x/1.png` and `OverlayResources/x/2.png` then give
      // `OverlayResources/x` once.
      if (folders.empty() || folders.back() != inner) folders.push_back(inner);
    }
    return folders;
  }
};

// Exports four times into one folder: to create it, twice to replace its files, and once more
// after the slideshow has left the document.
TEST_F(FolderExports, WriteIntoTheFolderThatTheyNameAndReplaceOnlyTheirOwnFiles) {
  Outcome run = RunScript(FolderExport("out/article"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(FilesBelow(Path(u"out/article")), Contains("Overlays.xml"));
  // Paths are relative to the folder searched, so `Article.xml` would mean a file at the top of
  // the test's folder, beside `out` and not within it.
  EXPECT_THAT(FilesBelow(Path()), Not(Contains("Article.xml")));
  EXPECT_THAT(ResourceFolders(Path(u"out/article")), SizeIs(1));

  Write(u"out/article/notes.txt", "mine");
  // Taken after notes.txt is written, so the list holds the user's file too. Equal lists after the
  // rounds show that nothing piles up and that the overlay's folder gets the same name each time.
  const std::vector<std::string> first = FilesBelow(Path(u"out/article"));
  // The second round matters: it replaces the files of an export that was itself a replacement.
  for (int round = 0; round < 2; ++round) {
    run = RunScript(FolderExport("out/article"));
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(FilesBelow(Path(u"out/article")), first);
  EXPECT_EQ(Read(Path(u"out/article/notes.txt")), "mine");

  // Without the slideshow, its files go, and so does the folder that held them.
  Write(u"doc/a.lecd", OnePage(""));
  run = RunScript(FolderExport("out/article"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(ResourceFolders(Path(u"out/article")), IsEmpty());
  EXPECT_THAT(FilesBelow(Path(u"out/article")), Contains("notes.txt"));
}

TEST_F(FolderExports, RefuseBeforeDrawingAFolderThatCannotBeMadeOrWritten) {
  // Drawn, the empty picture would be warned of.
  Write(u"doc/empty.png", "");
  Write(u"doc/a.lecd",
        OnePage(R"({"type": "image", "bounds": [0, 0, 40, 40], "file": "empty.png"})"));
  Write(u"taken", "a file");
  // One byte more than the 255 that Linux file systems commonly allow for a name.
  const std::string longName(256, 'n');
  // Each pair holds an output and the end of the message, which names the part of the path that
  // stops the export. For `taken/deeper/article` that is `deeper`, the parent that cannot be
  // reached through a file. In the `made/` cases the first folder could be created before the long
  // name fails, so they also show that none is left behind.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"taken", "taken: Not a directory."},
      {"taken/article", "taken: Not a directory."},
      {"taken/deeper/article", "deeper: Not a directory."},
      {longName, longName + ": File name too long."},
      {"made/" + longName + "/article", longName + ": File name too long."},
      {"made/deeper/" + longName, longName + ": File name too long."},
  };
  // Mounting needs privileges. Without them the case is left out and the others still run; the
  // folder `sealed` exists either way, so the listings below find it.
  const bool mounted = Shell("mkdir -p sealed && mount -t tmpfs -o ro tmpfs sealed").status == 0;
  if (mounted) cases.emplace_back("sealed/article", "sealed: Read-only file system.");
  // Written before the snapshot, so that `ls -A` lists this name both times even if a run writes
  // it.
  Write(u"calls.json", "[]");
  const std::string before = Shell("ls -A").out + Layout("doc taken sealed");
  for (const auto& [output, cause] : cases) {
    const Outcome run = RunScript(FolderExport(output));
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_THAT(run.err, AllOf(HasSubstr(cause), Not(HasSubstr("empty.png")))) << output;
    EXPECT_EQ(Shell("ls -A").out + Layout("doc taken sealed"), before) << output;
  }
  // A mount outlasts the test unless it is taken down. The loop uses EXPECT, which does not leave
  // the test, so a failed case still gets here.
  if (mounted) Shell("umount sealed");
}

// The generated assets are to go to `site`, which exists, and the package into `missing`, which no
// line here makes. The export therefore fails with one of its two targets usable, and `site` must
// list the same files as before.
TEST_F(FolderExports, AFailedExportFromADictionaryLeavesNothingInItsFolder) {
  Write(u"site/page.png", PngBytes({8, 8, kBlue}));
  Write(u"site/mine.txt", "mine");
  const std::vector<std::string> before = FilesBelow(Path(u"site"));
  const Outcome run = RunScript(R"({"method": "exportFromDictionary", "params": {
      "request": {"contentStackID": "advert", "metadata": {"title": "The chandler"},
                  "widedimension": 1024, "narrowdimension": 768,
                  "locationforgeneratedassets": "site",
                  "assets": [{"file": "site/page.png", "type": "image", "width": 768,
                              "height": 1024}]},
      "output": {"$file": "missing/advert.article"}}})");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(FilesBelow(Path(u"site")), before);
}

TEST_F(FolderExports, LeaveWhatOthersPutThereAsItWasAndSayWhatIsInTheWay) {
  struct Case {
    const char* layout;
    const char* output;
    const char* said;
  };
  // The links point from `out` to `shared` beside it, so anything written or removed through them
  // would show in Layout, which covers both folders. The FIFO has to be recognised by its kind, as
  // opening one to read waits for a writer. The last link leads nowhere, and no folder may be made
  // through it.
  const Case cases[] = {
      {"mkdir -p out/notes && echo one > out/notes/ch1.txt && echo two > out/todo.txt && "
       "printf '<manifest><resources><resource href=\"notes/ch1.txt\"/>"
       "<resource href=\"todo.txt\"/></resources></manifest>' > out/manifest.xml",
       "out", "out/manifest.xml: The folder holds a file of this name that no export"},
      {"echo mine > shared/asset_P1.png && ln -s ../shared out/StackResources", "out",
       "out/StackResources: Is a symbolic link."},
      {"echo mine > shared/index && ln -s ../shared/index out/Article.xml", "out",
       "out/Article.xml: Is a symbolic link."},
      {"ln -s ../shared out/META-INF", "out", "out/META-INF: Is a symbolic link."},
      {"mkdir out/x && mkfifo out/x/manifest.xml", "out/x", "out/x/manifest.xml: Is a FIFO."},
      {"mkdir out/Article.xml && echo mine > out/Article.xml/notes", "out",
       "out/Article.xml: Is a directory."},
      {"echo mine > out/OverlayResources", "out", "out/OverlayResources: Not a directory."},
      {"ln -s nowhere out/gone", "out/gone/article", "out/gone: Not a directory."},
  };
  for (const Case& test : cases) {
    // Each case starts from two empty folders. The mode 750 is set explicitly so that a change to
    // the mode of `shared` would show in the layout.
    ASSERT_EQ(Shell("rm -rf out shared && mkdir -p out shared && chmod 750 shared && " +
                    std::string(test.layout))
                  .status,
              0);
    const std::string before = Layout();
    const Outcome run = RunScript(FolderExport(test.output));
    EXPECT_EQ(run.status, 1) << test.layout;
    EXPECT_THAT(run.err, HasSubstr(test.said)) << test.layout;
    EXPECT_EQ(Layout(), before) << test.layout;
  }
}

TEST_F(FolderExports, RemoveNothingThatAnotherToolsManifestNames) {
  // The foreign manifest is moved out of the folder, so that the first exports meet the user's two
  // files but nothing under a name that they need.
  ASSERT_EQ(Shell("mkdir -p out/notes && echo one > out/notes/ch1.txt && echo two > out/todo.txt "
                  "&& printf '<manifest><resources><resource href=\"todo.txt\"/></resources>"
                  "</manifest>' > out/manifest.xml && mv out/manifest.xml elsewhere.xml")
                .status,
            0);
  const std::string mine = Layout("out/notes out/todo.txt");
  for (int round = 0; round < 2; ++round) {
    const Outcome run = RunScript(FolderExport("out"));
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(Layout("out/notes out/todo.txt"), mine);
  // Its manifest, put back by hand where this one lies, is the user's own file from then on.
  ASSERT_EQ(Shell("mv elsewhere.xml out/manifest.xml").status, 0);
  // Here `mv` has replaced the export's manifest with the foreign one. The snapshot covers all of
  // `out`, since a refusal must leave the earlier export's files too.
  const std::string before = Layout("out");
  const Outcome run = RunScript(FolderExport("out"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Layout("out"), before);
}

TEST_F(FolderExports, RemoveOnlyWhatStandsAsTheyLeftIt) {
  ASSERT_EQ(RunScript(FolderExport("out")).status, 0);
  const std::vector<std::string> folders = ResourceFolders(Path(u"out"));
  ASSERT_THAT(folders, SizeIs(1));
  std::vector<std::string> generated;
  for (const std::string& path : FilesBelow(Path(u"out"))) {
    if (path.starts_with(folders.front())) generated.push_back(path);
  }
  // Two are needed: the first is replaced by a copy, the second stays as the export left it and
  // shows that removal still works.
  ASSERT_THAT(generated, SizeIs(testing::Ge(2U)));
  // Touched since, with its size and bytes as they were: it may be another file now.
  const std::string changed = "'out/" + generated[0] + "'";
  // `cp -p` keeps mode and time, and `mv` puts the copy under the old name. Name, size, bytes and
  // modification time agree, yet it is a different file on the disk.
  ASSERT_EQ(Shell("cp -p " + changed + " copy && mv copy " + changed).status, 0);
  const std::string kept = Layout(changed);

  Write(u"doc/a.lecd", OnePage(""));
  Outcome run = RunScript(FolderExport("out"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Layout(changed), kept);
  EXPECT_FALSE(Path(u"out/" + FromUtf8(generated[1])).Exists());

  // Back again, the slideshow's file is in the way of the user's.
  Write(u"doc/a.lecd", OnePage(kSlideshow));
  run = RunScript(FolderExport("out"));
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr(generated[0] + ": The folder holds a file"));
  EXPECT_EQ(Layout(changed), kept);
}

/// One export at a time reads the folder's record and puts its files in place: two at once would
/// leave files that the record lacks, and so refuse every later export. One that also keeps its
/// generated assets in the folder holds it once.
TEST_F(FolderExports, ExportsAtOnceIntoOneFolderTakeTurns) {
  // Whether two runs overlap depends on timing, so the pair is started eight times.
  constexpr int kTrials = 8;
  Write(u"a.json", "[" + FolderExport("out/article") + "]");
  for (int trial = 0; trial < kTrials; ++trial) {
    Process first = Start("broadsheet script a.json --quiet");
    Process second = Start("broadsheet script a.json --quiet");
    ASSERT_EQ(first.Wait(), 0) << trial;
    ASSERT_EQ(second.Wait(), 0) << trial;
  }
  // A file missing from the record would make this export fail, even if both runs of each pair had
  // ended well.
  Outcome run = RunScript(FolderExport("out/article"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(FilesBelow(Path(u"out/article")), Not(Contains(HasSubstr(".draft-"))));

  Shell("mkdir kept");
  Write(u"kept.json",
        "[" + FolderExport("kept", R"(, "locationForGeneratedAssets": {"$file": "kept"})") + "]");
  // An export that tried to hold the same folder twice would wait for itself. The time limit turns
  // that into a failed status instead of a test that never ends.
  run = Shell("timeout -s KILL 60 broadsheet script kept.json --quiet");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(FilesBelow(Path(u"kept")), Contains("manifest.xml"));
}

TEST_F(FolderExports, RefuseAFolderWithinThatMayNotBeWrittenBeforeAnythingChanges) {
  ASSERT_EQ(RunScript(FolderExport("out/article")).status, 0);
  Write(u"a.json", "[" + FolderExport("out/article") + "]");
  // A folder that gets files, and one in which a folder is to be made.
  ASSERT_EQ(Shell("rm -r out/article/OverlayResources/*").status, 0);
  for (const std::string folder : {"StackResources", "OverlayResources"}) {
    ASSERT_EQ(Shell("chmod a-w out/article/" + folder).status, 0);
    const std::string before = Layout("out");
    // Root keeps its name but loses its power to write wherever it likes.
    const Outcome run =
        Shell((geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "") +
              std::string("broadsheet script a.json --quiet"));
    EXPECT_EQ(run.status, 1) << folder;
    EXPECT_THAT(run.err, HasSubstr("out/article/" + folder + ": Permission denied"));
    EXPECT_EQ(Layout("out"), before) << folder;
    // Without this, the second round would still meet the first folder's refusal.
    ASSERT_EQ(Shell("chmod u+w out/article/" + folder).status, 0);
  }
}

TEST_F(FolderExports, AFailedExportTakesAwayTheFoldersThatItMade) {
  // Room for a page of the article and no more.
  if (Shell("mkdir -p small && mount -t tmpfs -o size=4k tmpfs small").status != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here";
  }
  const Outcome run = RunScript(FolderExport("small/made/deeper/article"));
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("No space left on device"));
  // `small` was there before and stays; `made`, `deeper` and `article` were made by the export and
  // have to go, with whatever it had written in them.
  EXPECT_EQ(Shell("find small").out, "small\n");
  Shell("umount small");
}

}  // namespace
