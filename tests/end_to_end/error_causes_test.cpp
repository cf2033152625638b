/*
 * Provokes failures of the file system and checks that each message names the file concerned and
 * the system's own reason, followed by the code's text and number. The first fixture offers small
 * or read-only disks and a check that a failed command leaves no trace; the second builds on it
 * with files that stand in the way and with helpers that write script calls. The cases set an
 * obstacle up, run the command and take the obstacle away again, so their order of steps matters.
 * The last tests turn to failures that have no system reason, which must not borrow one.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "support/documents.h"
#include "support/host_test.h"
#include "support/images.h"
#include "support/overlay_labels.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

/// A line that names the system's reason before the code's own text.
testing::Matcher<std::string> NamesCause(const std::string& file, const std::string& cause) {
  // Fits "error: /x/full/tides.article: No space left on device. Some text (0x21916)" for the file
  // "full": the part after the name takes in the rest of the path up to the colon. Both arguments
  // go into the pattern as they are, so a dot in a name matches any character.
  return MatchesRegex("error: .*" + file + "[^:]*: " + cause +
                      "\\. [A-Z][^\n]* \\(0x[0-9A-F]+\\)\n");
}

class ErrorCauses : public HostTest {
 protected:
  ErrorCauses() {
    // Too much for a disk that is nearly full.
    Write(u"bay.png", PngBytes(Photograph(256, 256)));
    Write(u"tides.lecd", OnePage(R"({"type": "image", "file": "bay.png"})"));
    // This also makes the folder "out", which the later outputs need.
    Write(u"out/earlier.article", "earlier");
  }
  ~ErrorCauses() override {
    // Runs for each test, mounted or not, and a failed umount is ignored. As a derived destructor
    // it comes before the base's, so that the base finds no mount left in the folder.
    for (const char* mount : {"full", "sealed"}) Shell(std::string("umount ") + mount);
  }

  /// False when the tests cannot mount a file system here; without root or in a container, say.
  bool Mount(const std::string& folder, const std::string& options) const {
    // Mounting needs root's rights, so the status tells whether the test can go on. The options
    // decide the kind of obstacle: "size=8k" or "ro".
    return Shell("mkdir -p " + folder + " && mount -t tmpfs -o " + options + " tmpfs " + folder)
               .status == 0;
  }

  /// Runs the command, and checks that it failed with `cause` and left no trace.
  void ExpectFailure(const std::string& command, const std::string& file,
                     const std::string& cause) const {
    // The list is taken here, so the caller must have written its inputs and set up its obstacle
    // by now. A file that appears or vanishes during the command counts as a trace.
    const std::vector<std::string> before = FilesBelow(Path());
    const Outcome outcome = Shell(command);
    EXPECT_EQ(outcome.status, 1) << command;
    EXPECT_THAT(outcome.err, NamesCause(file, cause)) << command;
    EXPECT_THAT(FilesBelow(Path()), ElementsAreArray(before)) << command;
    // Half-made work in the temporary folder must be gone as well.
    EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty()) << command;
  }
};

TEST_F(ErrorCauses, AnOutputThatCannotBeWrittenSaysWhy) {
  // With ".article" the name has 264 characters, more than the 255 bytes that common Linux file
  // systems allow.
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
  // If the first mount succeeds and the second does not, the test is skipped and the destructor
  // still takes the first away.
  if (!Mount("full", "size=8k") || !Mount("sealed", "ro")) {
    GTEST_SKIP() << "no file system can be mounted here";
  }
  Write(u"wide.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [1024, 768]}]}]})");
  // This article goes to the ordinary disk, so that the publication below has a sound article to
  // take in and the full disk is what stops it.
  Write(u"article.json", R"([{"method": "exportArticle", "params": {
    "portrait": {"$document": "tides.lecd"}, "landscape": {"$document": "wide.lecd"}, "output": {"$file": "out/tides.vellum"},
    "options": {"contentStackID": "tides", "width": 768, "height": 1024}}}])");
  Write(u"publication.json", R"([{"method": "exportPublication", "params": {
    "output": {"$file": "full/edition.vellum"}, "articles": ["out/tides.vellum"],
    "metadata": {"magazineTitle": "Tides", "vellumNumber": "1"}}}])");
  const Outcome article = Shell("broadsheet script article.json");
  // Without the article the publication would fail for another reason, and the check would
  // mislead.
  ASSERT_EQ(article.status, 0) << article.err;

  ExpectFailure("broadsheet export tides.lecd -o full/tides.article", "full",
                "No space left on device");
  ExpectFailure("broadsheet export tides.lecd -o sealed/tides.article", "sealed",
                "Read-only file system");
  ExpectFailure("broadsheet script publication.json", "full", "No space left on device");

  // The copies are made before the package takes its place.
  Write(u"kept.json", R"([{"method": "exportArticle", "params": {
    "portrait": {"$document": "tides.lecd"}, "landscape": {"$document": "wide.lecd"},
    "output": {"$file": "out/earlier.article"}, "options": {"contentStackID": "tides",
    "width": 768, "height": 1024, "locationForGeneratedAssets": {"$file": "full"}}}}])");
  const Outcome kept = Shell("broadsheet script kept.json");
  EXPECT_EQ(kept.status, 1);
  // The failing file is a draft inside the full folder, under a name that is not known beforehand,
  // so the parts of the message are looked for one by one.
  EXPECT_THAT(kept.err, HasSubstr("full/.draft-"));
  EXPECT_THAT(kept.err, HasSubstr(": No space left on device. "));
  // A failure at the copies must leave the article that was there before, and no draft on the full
  // disk.
  EXPECT_EQ(Read(Path(u"out/earlier.article")), "earlier");
  EXPECT_THAT(FilesBelow(Path(u"full")), IsEmpty());
}

/// Runs `command` as a user whom permissions stop: root keeps its name but loses its power to read
/// and search whatever it likes.
std::string Unprivileged(const std::string& command) {
  // A program that root starts gets no capability outside the bounding set, so the command lacks
  // these two although it still runs as root. The prefix covers one simple command: after `&&` or
  // `;` the shell would run the rest with full power.
  return geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " + command
                        : command;
}

/// Files of the user's own that stand in the way, each made here by the shell and taken away again.
class HiddenCauses : public ErrorCauses {
 protected:
  // The base has already written bay.png, tides.lecd and the folder "out", which these cases use
  // too.
  HiddenCauses() {
    Write(u"spin/1.png", PngBytes(Photograph(16, 16)));
    Write(u"spin.lecd", OnePage(R"({"type": "frame", "bounds": [0, 0, 90, 90], )" +
                                OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + "}"));
    // A plain file, used both as a folder that cannot be entered and as a picture that cannot be
    // read.
    Write(u"a.txt", "not a folder");
    Write(u"wide.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [1024, 768]}]}]})");
  }

  /// The calls that make an article from a request with these keys beside its ID and metadata.
  static std::string FromDictionary(const std::string& keys) {
    // `keys` follows a comma, so it must hold at least one key and must not end with a comma. The
    // braces at the end close the request, the parameters and the call.
    return R"([{"method": "exportFromDictionary", "params": {"output": {"$file": "out/d.article"},
              "request": {"contentStackID": "d", "metadata": {"title": "D"}, )" +
           keys + "}}}]";
  }
  /// A page of two 360s, of the pictures in "spin" and in `second`.
  static std::string TwoSpins(const std::string& second) {
    return OnePage(R"({"type": "frame", "bounds": [0, 0, 90, 90], )" +
                   OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + R"(},
                {"type": "frame", "bounds": [0, 100, 90, 90], )" +
                   OverlayLabels({{"Type", "360"}, {"AssetList", second}}) + "}");
  }
  /// A 360 whose one picture is `file`.
  static std::string OverlayOf(const std::string& file) {
    // Begins with a comma, as it is meant to follow Asset. `file` is JSON and not a bare name:
    // {"$file": "a.txt"}, for example.
    return R"(, "overlays": [{"Type": "360", "ID": "s", "Bounds": [0, 0, 90, 90],
              "AssetList": [{"File": )" +
           file + "}]}]";
  }
  /// The calls that export an article with these options beside its ID and size.
  static std::string ExportWith(const std::string& options) {
    // `options` follows a comma as well, so it cannot be empty.
    return R"([{"method": "exportArticle", "params": {
      "portrait": {"$document": "tides.lecd"}, "landscape": {"$document": "wide.lecd"},
      "output": {"$file": "out/t.article"}, "options": {"contentStackID": "t", "width": 768,
      "height": 1024, )" +
           options + "}}}]";
  }
  // `thumbnail` is either empty or a key with its own leading comma. The width and height are
  // those of bay.png.
  static std::string Asset(const std::string& thumbnail) {
    return R"("assets": [{"file": {"$file": "bay.png"}, "type": "image", "width": 256,
              "height": 256)" +
           thumbnail + "}]";
  }
};

TEST_F(HiddenCauses, EachFailureNamesItsFileAndItsTrueCause) {
  struct Case {
    // A shell command that puts the obstacle in place, or empty if the case needs none. It must
    // succeed.
    std::string setup;
    /// A script's calls, or the command.
    std::string command;
    // The part of the path that the message must hold, read as a pattern by NamesCause.
    std::string file;
    std::string cause;
    // Takes away what `setup` made. Several cases use the name spin/2.png, so one that was left
    // there would spoil the next.
    std::string undo;
  };
  // Binding makes the socket's file, which stays after Python has ended.
  const std::string socket =
      R"(python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("spin/2.png")')";
  // A FIFO is a hard case, since opening one to read waits for a writer; the command must see what
  // it is and not hang. For a.txt/kit the message must name a.txt, the part of the path that is at
  // fault, and not the folder that was asked for.
  const Case kCases[] = {
      {"chmod 000 spin", "broadsheet export spin.lecd -o out/s.article", "spin",
       "Permission denied", "chmod 755 spin"},
      {"mkfifo spin/2.png", "broadsheet export spin.lecd -o out/s.article", "spin/2.png",
       "Is a FIFO", "rm spin/2.png"},
      {socket, "broadsheet export spin.lecd -o out/s.article", "spin/2.png", "Is a socket",
       "rm spin/2.png"},
      {"mkfifo spin/2.png", "broadsheet collect --yes spin.lecd -o kit", "spin/2.png", "Is a FIFO",
       "rm spin/2.png"},
      {"", "broadsheet collect --yes tides.lecd -o a.txt/kit", "a.txt", "Not a directory", ""},
      {"", "broadsheet collect --yes spin.lecd -o a.txt/kit", "a.txt", "Not a directory", ""},
      {"", FromDictionary(Asset(R"(, "thumbnail": {"$file": "small.png"})")), "small.png",
       "No such file or directory", ""},
      {"mkdir hidden && cp bay.png hidden/small.png && chmod 000 hidden",
       FromDictionary(Asset(R"(, "thumbnail": {"$file": "hidden/small.png"})")), "hidden/small.png",
       "Permission denied", "chmod 755 hidden && rm -r hidden"},
      {"", FromDictionary(R"("assets": [{"file": {"$file": "gone.png"}, "type": "image", "width": 8,
                         "height": 8}])"),
       "gone.png", "No such file or directory", ""},
      {"", FromDictionary(Asset("") + OverlayOf(R"({"$file": "spin/gone.png"})")), "spin/gone.png",
       "No such file or directory", ""},
      {"", ExportWith(R"("tocImageFile": {"$file": "gone.png"})"), "gone.png",
       "No such file or directory", ""},
      {"", FromDictionary(Asset("") + R"(, "assetDependencies": [{"file": {"$file": "a.js"}}])"),
       "a.js", "No such file or directory", ""},
      {"", FromDictionary(Asset("") + R"(, "locationforgeneratedassets": "gone")"), "gone",
       "No such file or directory", ""},
      // The copies come after the package, which would have taken its place by then.
      {"mkdir kept && chmod 555 kept",
       ExportWith(R"("locationForGeneratedAssets": {"$file": "kept"})"), "kept",
       "Permission denied", "chmod 755 kept && rmdir kept"},
  };
  for (const auto& [setup, command, file, cause, undo] : kCases) {
    if (!setup.empty()) {
      ASSERT_EQ(Shell(setup).status, 0) << setup;
    }
    // A script is a JSON array and so starts with a bracket, which no command here does.
    const bool isScript = command.starts_with('[');
    // Written before ExpectFailure takes its list, or calls.json would look like a trace of the
    // command.
    if (isScript) Write(u"calls.json", command);
    ExpectFailure(Unprivileged(isScript ? "broadsheet script calls.json" : command), file, cause);
    if (!undo.empty()) {
      // Reached even when the check before it failed, since that uses EXPECT. Closed folders are
      // thus opened again.
      ASSERT_EQ(Shell(undo).status, 0) << undo;
    }
  }
}

TEST_F(HiddenCauses, AFileThatIsNoImageIsNamed) {
  const std::pair<std::string, std::string> kCases[] = {
      {FromDictionary(Asset("") + OverlayOf(R"({"$file": "a.txt"})")),
       "A file that the article needs [^\n]*\\(0x21906\\)"},
      {FromDictionary(Asset("") + R"(, "tocImage": "a.txt")"),
       "The table-of-contents image [^\n]*\\(0x21912\\)"},
  };
  for (const auto& [calls, text] : kCases) {
    Write(u"calls.json", calls);
    const Outcome outcome = Shell("broadsheet script calls.json");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err,
                MatchesRegex("error: calls.json: /0: [^ ]*: [^ ]*/a.txt: " + text + "\n"));
  }
}

TEST_F(HiddenCauses, TwoDifferentFilesThatClaimOnePlaceAreBothNamed) {
  // Both folders are called "spin" and both hold 1.png, so the two files claim the same place in
  // the article. Their bytes differ, so one cannot stand for the other.
  Write(u"other/spin/1.png", PngBytes({16, 16, kBlue}));
  Write(u"two.lecd", TwoSpins("other/spin"));
  const Outcome outcome = Shell("broadsheet export two.lecd -o out/t.article");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err,
              MatchesRegex("error: [^ ]*/spin/1.png and [^ ]*/other/spin/1.png: A file "
                           "cannot be stored [^\n]*\\(0x21918\\)\n"));
}

TEST_F(HiddenCauses, AMissingFolderForGeneratedAssetsIsRefused) {
  Write(u"calls.json", R"([{"method": "exportArticle", "params": {
    "portrait": {"$document": "tides.lecd"}, "landscape": {"$document": "wide.lecd"},
    "output": {"$file": "out/t.article"}, "options": {"contentStackID": "t", "width": 768,
    "height": 1024, "locationForGeneratedAssets": {"$file": "assets"}}}}])");
  // The missing folder must stop the export before an article appears, and the folder must not be
  // made on the quiet; both would count as traces.
  ExpectFailure("broadsheet script calls.json", "assets", "No such file or directory");
}

TEST_F(HiddenCauses, APictureBehindAFolderThatMayNotBeSearchedIsNotCalledMissing) {
  Write(u"art/bay.png", PngBytes(Photograph(16, 16)));
  Write(u"art.lecd", OnePage(R"({"type": "image", "file": "art/bay.png"})"));
  ASSERT_EQ(Shell("chmod 000 art").status, 0);
  const Outcome outcome = Shell(Unprivileged("broadsheet export art.lecd -o out/a.article"));
  // Opened again before anything is judged, so that a failed check cannot leave the folder closed.
  ASSERT_EQ(Shell("chmod 755 art").status, 0);
  // A linked picture that cannot be read is a warning and the export goes on, whereas an overlay's
  // folder in the same state makes it fail.
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // The message names the picture and, as the cause, the folder that refused.
  EXPECT_THAT(outcome.err, MatchesRegex("warning: art.lecd: the linked file \"[^\"]*/art/bay.png\" "
                                        "cannot be read: [^ ]*/art: Permission denied\n"));
}

TEST_F(HiddenCauses, AReasonThatNoFailureFollowedIsNoCauseOfALaterOne) {
  // Read as a picture once, the folder inside left a reason behind for the missing one to take.
  Write(u"spin/inner/1.png", PngBytes(Photograph(16, 16)));
  // The order counts: "spin", with its inner folder, is read before "gone" fails.
  Write(u"two.lecd", TwoSpins("gone"));
  const Outcome outcome = Shell("broadsheet export two.lecd -o out/t.article");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err,
              AllOf(MatchesRegex("error: [^ ]*/gone: An overlay's [^:]*\\(0x21907\\)\n"),
                    Not(HasSubstr("inner"))));
}

}  // namespace
