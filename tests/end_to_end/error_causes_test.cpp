#include <gmock/gmock.h>

#include "support/documents.h"
#include "support/host_test.h"
#include "support/images.h"

namespace {

using namespace test;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::MatchesRegex;

/// A line that names the system's reason before the code's own text.
testing::Matcher<std::string> NamesCause(const std::string& file, const std::string& cause) {
  return MatchesRegex("error: .*" + file + "[^:]*: " + cause +
                      "\\. [A-Z][^\n]* \\(0x[0-9A-F]+\\)\n");
}

class ErrorCauses : public HostTest {
 protected:
  ErrorCauses() {
    // Too much for a disk that is nearly full.
    Write(u"bay.png", PngBytes(Photograph(256, 256)));
    Write(u"tides.lecd", OnePage(R"({"type": "image", "file": "bay.png"})"));
    Write(u"out/earlier.article", "earlier");
  }
  ~ErrorCauses() override {
    for (const char* mount : {"full", "sealed"}) Shell(std::string("umount ") + mount);
  }

  /// False when the tests cannot mount a file system here; without root or in a container, say.
  bool Mount(const std::string& folder, const std::string& options) const {
    return Shell("mkdir -p " + folder + " && mount -t tmpfs -o " + options + " tmpfs " + folder)
               .status == 0;
  }

  /// Runs the command, and checks that it failed with `cause` and left no trace.
  void ExpectFailure(const std::string& command, const std::string& file,
                     const std::string& cause) const {
    const std::vector<std::string> before = FilesBelow(Path());
    const Outcome outcome = Shell(command);
    EXPECT_EQ(outcome.status, 1) << command;
    EXPECT_THAT(outcome.err, NamesCause(file, cause)) << command;
    EXPECT_THAT(FilesBelow(Path()), ElementsAreArray(before)) << command;
    EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty()) << command;
  }
};

TEST_F(ErrorCauses, AnOutputThatCannotBeWrittenSaysWhy) {
  const std::string longName(256, 'n');
  Shell("mkdir out/folder.article");
  const std::tuple<std::string, std::string, std::string> kCases[] = {
      {"out/" + longName + ".article", longName + ".article", "File name too long"},
      {"out/folder.article", "out/folder.article", "Is a directory"},
      {"nowhere/tides.article", "nowhere", "No such file or directory"},
  };
  for (const auto& [output, file, cause] : kCases) {
    ExpectFailure("broadsheet export tides.lecd -o " + output, file, cause);
  }
}

TEST_F(ErrorCauses, AFullOrReadOnlyDiskIsNamed) {
  if (!Mount("full", "size=8k") || !Mount("sealed", "ro")) {
    GTEST_SKIP() << "no file system can be mounted here";
  }
  Write(u"wide.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [1024, 768]}]}]})");
  Write(u"article.json", R"([{"method": "exportArticle", "params": {
    "portrait": {"$document": "tides.lecd"}, "landscape": {"$document": "wide.lecd"}, "output": {"$file": "out/tides.vellum"},
    "options": {"contentStackID": "tides", "width": 768, "height": 1024}}}])");
  Write(u"publication.json", R"([{"method": "exportPublication", "params": {
    "output": {"$file": "full/edition.vellum"}, "articles": ["out/tides.vellum"],
    "metadata": {"magazineTitle": "Tides", "vellumNumber": "1"}}}])");
  const Outcome article = Shell("broadsheet script article.json");
  ASSERT_EQ(article.status, 0) << article.err;

  ExpectFailure("broadsheet export tides.lecd -o full/tides.article", "full",
                "No space left on device");
  ExpectFailure("broadsheet export tides.lecd -o sealed/tides.article", "sealed",
                "Read-only file system");
  ExpectFailure("broadsheet script publication.json", "full", "No space left on device");
}

}  // namespace
