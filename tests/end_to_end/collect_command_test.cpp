/*
 * Runs the collect command through the shell on documents written for each test, and judges it by
 * its exit status, its messages and the files it leaves behind. The main check is a round trip: a
 * document is exported, collected and exported again from the copy, and the two packages must
 * match once times and checksums are taken out. Other tests list the folder of copies to see where
 * each file landed and which were left out. The second fixture, in the later namespace, collects
 * more than once into one folder, first in turn and then at the same time. Commands and helpers
 * name files by the same relative paths.
 */
#include <gmock/gmock.h>

#include <regex>

#include "support/documents.h"
#include "support/host_test.h"
#include "support/images.h"
#include "support/overlay_labels.h"
#include "support/packages.h"
#include "support/project_paths.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

class CollectCommand : public HostTest {
 protected:
  /// The article's files, without their times and the checksums that depend on those.
  PackageItems Export(const std::string& document) const {
    // The output has one fixed name, so a second call replaces the article of the first. The
    // caller must therefore keep the returned items, not the path. The checks are EXPECT because
    // an ASSERT cannot stand in a function that returns a value.
    const Outcome outcome = Shell("broadsheet export --format png -o out.article " + document);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    PackageItems items = ReadPackage(Path(u"out.article"));
    // Takes out the whole attribute, name and value: md5="3f" becomes nothing. Two exports of one
    // document differ in these even when their content is the same.
    const std::regex timeOrChecksum(R"((lastUpdated|dateModified|md5)="[^"]*")");
    for (auto& [path, bytes] : items) {
      // Other items, such as pictures, are compared byte for byte.
      if (path.ends_with(".xml")) bytes = std::regex_replace(bytes, timeOrChecksum, "");
    }
    return items;
  }

  // The folder "gone" is never written, so a collect of this document has something to warn of.
  // The tests that need the command to ask a question start from here.
  void WriteDocumentWithMissingAssets() const {
    Write(u"doc/a.lecd", OnePage(R"({"type": "frame", )" +
                                 OverlayLabels({{"Type", "360"}, {"AssetList", "gone"}}) + "}"));
  }
};

TEST_F(CollectCommand, TheCopyExportsTheSameWithoutTheOriginalAndAfterAMove) {
  // Two pictures with the same name and the same parent folder name, but other pixels. Both would
  // land on art/Bay.png among the copies, so the second needs a place of its own; the colours make
  // a mix-up show in the export.
  Write(u"doc/art/Bay.png", PngBytes({8, 8, kRed}));
  Write(u"doc/old/art/Bay.png", PngBytes({8, 8, kBlue}));
  Write(u"doc/bell.mp3", "ID3");
  Write(u"doc/Site/Index.html", "<img src='Art/Logo.png'>");
  // The last character of each name goes to Photograph: 'y' for a_play, 'e' for a_pause, '1' to
  // '6' in "pan". No two files of one folder share it.
  for (const WideView file :
       {u"skin/a_play", u"skin/a_pause", u"spin/1", u"spin/2", u"Site/Art/Logo", u"pan/1", u"pan/2",
        u"pan/3", u"pan/4", u"pan/5", u"pan/6"}) {
    Write((Path(u"doc") / file).WithExtension(u"png"), PngBytes(Photograph(8, 8, file.back())));
  }
  // The object is left open, without its last brace, so that the caller can add keys. The audio
  // frame adds its "items" that way, and the others just append "}".
  const auto frame = [](const std::string& type, const std::string& key, const std::string& path) {
    return R"({"type": "frame", "bounds": [0, 200, 90, 90], )" +
           OverlayLabels({{"Type", type}, {key, path}});
  };
  const std::string document = OnePage(
      R"({"type": "image", "bounds": [0, 0, 90, 90], "file": "art/Bay.png"},
         {"type": "image", "bounds": [0, 100, 90, 90], "file": "old/art/Bay.png"},)" +
      frame("Audio", "AssetList", "skin") +
      R"(, "items": [{"type": "sound", "file": "bell.mp3"}]},)" +
      frame("Panorama", "AssetList", "pan") + "}," + frame("360", "AssetList", "spin") + "}," +
      frame("WebView", "URL", "Site/Index.html") + "}");
  Write(u"doc/a.lecd", document);
  // The yardstick must be made now, while the folder "doc" still exists.
  const PackageItems original = Export("doc/a.lecd");

  const Outcome outcome = Shell("broadsheet collect doc/a.lecd -o new/out");
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out + outcome.err, "");
  // The document that was collected keeps its old references; the new ones go into the copy.
  EXPECT_EQ(Read(Path(u"doc/a.lecd")), document);
  // A linked file goes below the name of the folder that held it, so bell.mp3, which lies beside
  // the document, comes under "doc". The second art/Bay.png gets a numbered folder in front.
  EXPECT_THAT(FilesBelow(Path(u"new/out/Links")),
              ElementsAre("2/art/Bay.png", "art/Bay.png", "doc/bell.mp3"));

  // With the sources gone, a reference that still led to them would make the export warn or fail,
  // and Export accepts neither. The move afterwards catches references that are tied to the place
  // of the copy.
  ASSERT_EQ(Shell("rm -r doc").status, 0);
  EXPECT_EQ(Export("new/out/a.lecd"), original);
  ASSERT_EQ(Shell("mv new/out moved").status, 0);
  EXPECT_EQ(Export("moved/a.lecd"), original);
}

TEST_F(CollectCommand, TheExamplesNeedNothingThatStaysBehind) {
  // The sources are removed before the copies are exported. A bare `exit` passes on the status of
  // the export that failed, where the loop would otherwise go on and report the last one.
  const Outcome outcome =
      Shell("cp -R '" + SourceFolder().Native() +
            "/examples' . && "
            "broadsheet collect examples/*.lecd -o out && rm -r examples && "
            "for copy in out/*.lecd; do broadsheet export $copy -o out.article || exit; done");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
}

TEST_F(CollectCommand, ABookSharesItsCopiesAndKeepsItsReferences) {
  // One letter will do, as this test looks at places and references and not at pictures.
  Write(u"bay.png", "x");
  Write(u"two/b.lecd", OnePage(R"({"type": "image", "file": "../bay.png"})"));
  Write(u"one/a.lecd", OnePage(R"(
    {"type": "image", "file": "../bay.png", "link": {"document": "../two/b.lecd"}},
    {"type": "text", "runs": [{"text": "See", "link": {"document": "c.lecd"}}]},
    {"type": "button", "normal": [], "actions": [{"do": "openFile", "file": "../two/b.lecd"}]})"));
  // The quotes are part of what is sought, so the path must be a whole JSON string and not the
  // tail or the beginning of a longer one.
  const auto absolute = [&](WideView path) { return HasSubstr('"' + Path(path).Native() + '"'); };

  // The first document is given twice and still gives one copy. Its links to b.lecd, which is
  // collected too, become the name beside it, while c.lecd is not collected, so that link becomes
  // an absolute path to the old place.
  ASSERT_EQ(Shell("broadsheet collect one/a.lecd two/b.lecd one/a.lecd -o out").status, 0);
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("Links/work/bay.png", "a.lecd", "b.lecd"));
  EXPECT_THAT(
      Read(Path(u"out/a.lecd")),
      AllOf(HasSubstr(R"("file": "Links/work/bay.png")"), HasSubstr(R"("document": "b.lecd")"),
            HasSubstr(R"("file": "b.lecd")"), absolute(u"one/c.lecd")));

  // Without relinking the files are still copied, but the copied document names the originals by
  // absolute paths.
  ASSERT_EQ(Shell("broadsheet collect one/a.lecd two/b.lecd -o loose --no-relink").status, 0);
  EXPECT_TRUE(Path(u"loose/Links/work/bay.png").IsFile());
  EXPECT_THAT(Read(Path(u"loose/a.lecd")), AllOf(absolute(u"bay.png"), absolute(u"two/b.lecd")));
}

TEST_F(CollectCommand, AWarningCancelsUnlessItIsAnswered) {
  WriteDocumentWithMissingAssets();
  Write(u"doc/b.lecd", OnePage(R"({"type": "image", "file": "gone.png"})"));
  for (const auto& [document, warning] :
       {std::pair("doc/a.lecd", "See page 1."), {"doc/b.lecd", "will lack gone.png"}}) {
    const std::string command = std::string("broadsheet collect -o out ") + document;
    const Outcome cancelled = Shell(command);
    // 130 is 128 + 2, the status that shells give for an interrupt (SIGINT is 2). Here it also
    // stands for a question that was not answered with yes.
    EXPECT_EQ(cancelled.status, 130);
    EXPECT_THAT(cancelled.err, AllOf(HasSubstr(warning), EndsWith("\nThe collect was cancelled.\n"),
                                     Not(HasSubstr("error:"))));
    // Nothing may be made before the answer, not even the folder.
    EXPECT_FALSE(Path(u"out").Exists());

    // The rm fails if there is no "out", so a status of 0 also proves that the copy was made. It
    // clears the way for the next document too, whose cancelled run must find no such folder.
    const Outcome done = Shell(command + " --yes && rm -r out");
    EXPECT_EQ(done.status, 0);
    EXPECT_THAT(done.err, HasSubstr(warning));
  }
}

TEST_F(CollectCommand, NamesAPictureThatCannotBeReadAndCopiesItAllTheSame) {
  const std::string png = PngBytes(Photograph(32, 32));
  Write(u"doc/cut.png", png.substr(0, png.size() / 2));
  Write(u"doc/notes.png", "Call the harbour desk.");
  // Each file is used twice, once as an image and once by the movie, yet the exact text expected
  // below names each of them once.
  Write(u"doc/a.lecd", OnePage(R"({"type": "image", "file": "cut.png"},
    {"type": "image", "file": "notes.png"}, {"type": "movie", "file": "notes.png",
     "poster": "cut.png"})"));
  const Outcome outcome = Shell("broadsheet collect -o out doc/a.lecd");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "warning: cut.png: the file ends early; what could be read is drawn\n"
            "warning: notes.png: it is not a PNG or JPEG picture\n");
  // The copy holds the bytes as they were, cut short, not a repaired picture.
  EXPECT_EQ(Read(Path(u"out/Links/doc/cut.png")), png.substr(0, png.size() / 2));
}

TEST_F(CollectCommand, AsksOnATerminal) {
  WriteDocumentWithMissingAssets();
  // The escapes are for the shell's printf: Enter alone, Ctrl-C, and a yes. The yes comes last
  // because it leaves "out" behind, which the earlier cases must not find.
  const std::pair<std::string, int> kKeys[] = {{"\\n", 130}, {"\\003", 130}, {"Y\\n", 0}};
  for (const auto& [keys, status] : kKeys) {
    // `script` gives the command a terminal and passes on its status, and its -f writes the screen
    // to the file at once. The loop waits up to 3000 x 0.01 = 30 seconds for the question to
    // appear there before it types. The old file goes first, or its question would be taken for
    // the new one.
    const Outcome outcome = Shell(
        "rm -f screen; (for i in $(seq 3000); do grep -qs 'Go on' screen && break; sleep 0.01; "
        "done;"
        " printf '" +
        keys + "') | script -qefc 'exec broadsheet collect doc/a.lecd -o out' screen");
    EXPECT_EQ(outcome.status, status) << keys;
    EXPECT_THAT(outcome.out, HasSubstr("Go on? [y/N]"));
    EXPECT_EQ(Path(u"out").Exists(), status == 0);
  }
}

TEST_F(CollectCommand, RefusesWhatWouldLoseADocument) {
  Write(u"one/a.lecd", OnePage(""));
  Write(u"two/a.lecd", OnePage(""));
  const std::vector<std::string> before = FilesBelow(Path());
  // In order: the copy would land on its own source, two copies would share a name, the target is
  // a file, the target lies below a file, and one of two documents is missing. The last must fail
  // before the good document is copied.
  const std::pair<std::string, std::string> kCases[] = {
      {"one/a.lecd -o one", "would replace a.lecd"},
      {"one/a.lecd two/a.lecd -o out", "called a.lecd"},
      {"one/a.lecd -o two/a.lecd", "is not a folder"},
      {"one/a.lecd -o two/a.lecd/out", "cannot be made"},
      {"one/a.lecd gone.lecd -o out", "no such file"}};
  for (const auto& [arguments, message] : kCases) {
    const Outcome outcome = Shell("broadsheet collect " + arguments);
    EXPECT_EQ(outcome.status, 1) << arguments;
    EXPECT_THAT(outcome.err, AllOf(MatchesRegex("error: [^\n]*\n"), HasSubstr(message)));
  }
  EXPECT_EQ(FilesBelow(Path()), before);
}

TEST_F(CollectCommand, FailsAtOnceWhereAFileStandsInThePlaceOfTheCopiesFolder) {
  Write(u"doc/bay.png", PngBytes(Photograph(32, 32)));
  Write(u"doc/a.lecd", OnePage(R"({"type": "image", "file": "bay.png"})"));
  Write(u"out/Links", "the user's");
  // A run that waited or retried without end would be killed after 20 seconds, and the status
  // would then be 137 instead of 1.
  const Outcome outcome = Shell("timeout -s KILL 20 broadsheet collect -o out doc/a.lecd");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("out/Links: Not a directory"));
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("Links"));
  EXPECT_EQ(Read(Path(u"out/Links")), "the user's");
}

TEST_F(CollectCommand, TakesNothingFromOutsideAnAssetFolder) {
  Write(u"doc/spin/1.png", PngBytes({8, 8, kRed}));
  Write(u"doc/spin/sub/2.png", PngBytes({8, 8, kBlue}));
  Write(u"doc/private/key.txt", "secret");
  Write(u"doc/a.lecd", OnePage(R"({"type": "frame", "bounds": [0, 0, 90, 90], )" +
                               OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + "}"));
  // "up" leads back to a folder that holds "spin" itself, so following it would never end. "alias"
  // leads to a folder inside, "same.png" to a file inside, and the last two lead outside. The
  // links must be made, or the list below would prove nothing.
  ASSERT_EQ(Shell("cd doc/spin && ln -s .. up && ln -s sub alias && ln -s 1.png same.png && "
                  "ln -s ../private/key.txt key.txt && ln -s \"$PWD/../private\" keys")
                .status,
            0);

  const Outcome outcome = Shell("broadsheet collect doc/a.lecd -o out");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The link to a file inside is kept under its own name. The link to the inner folder is left
  // out, so 2.png comes once, by its real path.
  EXPECT_THAT(FilesBelow(Path(u"out/Overlay Assets/Image Sequence/spin")),
              ElementsAre("1.png", "same.png", "sub/2.png"));
}

}  // namespace

namespace {

using namespace test;

class CollectAgain : public HostTest {};

TEST_F(CollectAgain, TakesTheEarlierCopiesOfTheSameBytesAndNumbersOnlyOthers) {
  Write(u"doc/pics/0.png", PngBytes({8, 8, kRed}));
  Write(u"doc/spin/1.png", PngBytes({8, 8, kBlue}));
  Write(u"doc/a.lecd", OnePage(R"({"type": "image", "bounds": [0, 0, 40, 40], "file": "pics/0.png"},
      {"type": "frame", "bounds": [100, 0, 90, 90], )" +
                               OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + "}"));
  const std::string collect = "broadsheet collect doc/a.lecd -o handover --yes";
  const std::vector<std::string> first = {"Links/pics/0.png",
                                          "Overlay Assets/Image Sequence/spin/1.png", "a.lecd"};
  ASSERT_EQ(Shell(collect).status, 0);
  // The second run finds its own copies with the same bytes, so no numbered place may appear.
  ASSERT_EQ(Shell(collect).status, 0);
  EXPECT_EQ(FilesBelow(Path(u"handover")), first);

  // Other bytes under the same names get places of their own, which the document names.
  Write(u"doc/pics/0.png", PngBytes({8, 8, kBlue}));
  // The two pictures have now swapped colours, so each new file equals the earlier copy of the
  // other. Equal bytes under another name must not be taken for the copy.
  Write(u"doc/spin/1.png", PngBytes({8, 8, kRed}));
  ASSERT_EQ(Shell(collect).status, 0);
  // A linked file gets a number as a folder in front of its path, an asset folder gets it at the
  // end of its name. The earlier copies stay where they were.
  EXPECT_EQ(FilesBelow(Path(u"handover")),
            (std::vector<std::string>{"Links/2/pics/0.png", "Links/pics/0.png",
                                      "Overlay Assets/Image Sequence/spin/1.png",
                                      "Overlay Assets/Image Sequence/spin_2/1.png", "a.lecd"}));
  const std::string document = Read(Path(u"handover/a.lecd"));
  EXPECT_THAT(document, testing::HasSubstr("Links/2/pics/0.png"));
  EXPECT_THAT(document, testing::HasSubstr("spin_2"));
}

/// Collects into one folder take turns: one that takes a copy that another has put there keeps it,
/// whatever becomes of the other.
TEST_F(CollectAgain, TwoAtOnceIntoOneFolderBothSucceedWithEveryCopyInPlace) {
  // Whether the two runs meet at a delicate moment is a matter of chance, so one trial would prove
  // little.
  constexpr int kTrials = 6;
  ASSERT_EQ(Shell("cp -R '" + SourceFolder().Native() + "/examples' .").status, 0);
  const std::string collect =
      "broadsheet collect examples/tides_v.lecd examples/light_v.lecd "
      "-o handover --yes --quiet";
  // One run alone sets the yardstick. `find` lists folders and hidden files as well, so drafts
  // left behind would show up in the comparison.
  ASSERT_EQ(Shell(collect + " && find handover | sort > first").status, 0);
  for (int trial = 0; trial < kTrials; ++trial) {
    ASSERT_EQ(Shell("rm -r handover").status, 0);
    // Both are started before either is waited for, so that they overlap, and the folder was
    // removed so that both may have to make it.
    Process first = Start(collect);
    Process second = Start(collect);
    EXPECT_EQ(first.Wait(), 0) << trial;
    EXPECT_EQ(second.Wait(), 0) << trial;
    EXPECT_EQ(Shell("find handover | sort | diff first -").out, "") << trial;
  }
}

}  // namespace
