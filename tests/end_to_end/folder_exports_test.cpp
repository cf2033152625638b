#include <fmt/core.h>
#include <gmock/gmock.h>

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

class FolderExports : public ScriptTest {
 protected:
  FolderExports() { Write(u"doc/a.lecd", OnePage(kSlideshow)); }

  static std::string FolderExport(const std::string& output, const std::string& more = {}) {
    return fmt::format(R"({{"method": "exportDocument", "params": {{
        "document": {{"$document": "doc/a.lecd"}}, "output": {{"$file": "{}"}},
        "options": {{"outputToDirectory": true{}}}}}}})",
                       output, more);
  }

  /// The folders in which the overlays' generated files lie.
  std::vector<std::string> ResourceFolders(const LXFile& folder) const {
    std::vector<std::string> folders;
    for (const std::string& path : FilesBelow(folder)) {
      if (!path.starts_with("OverlayResources/")) continue;
      const std::string inner = path.substr(0, path.rfind('/'));
      if (folders.empty() || folders.back() != inner) folders.push_back(inner);
    }
    return folders;
  }
};

TEST_F(FolderExports, WriteIntoTheFolderThatTheyNameAndReplaceOnlyTheirOwnFiles) {
  Outcome run = RunScript(FolderExport("out/article"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(FilesBelow(Path(u"out/article")), Contains("Overlays.xml"));
  EXPECT_THAT(FilesBelow(Path()), Not(Contains("Article.xml")));
  EXPECT_THAT(ResourceFolders(Path(u"out/article")), SizeIs(1));

  Write(u"out/article/notes.txt", "mine");
  const std::vector<std::string> first = FilesBelow(Path(u"out/article"));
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
  std::vector<std::pair<std::string, std::string>> cases = {
      {"taken/article", "taken: Not a directory."},
      {"taken/deeper/article", "deeper: Not a directory."},
  };
  const bool mounted = Shell("mkdir -p sealed && mount -t tmpfs -o ro tmpfs sealed").status == 0;
  if (mounted) cases.emplace_back("sealed/article", "sealed: Read-only file system.");
  Write(u"calls.json", "[]");
  const std::vector<std::string> before = FilesBelow(Path());
  for (const auto& [output, cause] : cases) {
    const Outcome run = RunScript(FolderExport(output));
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_THAT(run.err, AllOf(HasSubstr(cause), Not(HasSubstr("empty.png")))) << output;
    EXPECT_EQ(FilesBelow(Path()), before) << output;
  }
  if (mounted) Shell("umount sealed");
}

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

}  // namespace
