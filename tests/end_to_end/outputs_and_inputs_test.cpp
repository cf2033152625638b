/*
 * Checks that no way of writing a file replaces something that is read to make it, however the
 * output path is spelled. The fixture lays out documents, pictures and two finished articles, and
 * lists the writers with the inputs that each must refuse. Run puts an output path into a writer's
 * text and carries it out. The tests compare a Snapshot from before with the folder afterwards
 * through ChangesSince, so a refusal has to leave every file's bytes as they were, and a permitted
 * output has to show up as a change.
 */
#include <gmock/gmock.h>

#include <map>

#include "support/documents.h"
#include "support/images.h"
#include "support/overlay_labels.h"
#include "support/script_test.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;

/// One way to write a file: a command line, or a script call, in which "OUT" is the output.
struct Writer {
  const char* name;
  std::string text;
  /// The files that it reads, each of which it must refuse as its output.
  std::vector<std::string> inputs;
  // When false, the text is a whole shell command; otherwise it is one call, which Run places in a
  // script.
  bool isScript = true;
};

class OutputsAndInputs : public ScriptTest {
 protected:
  // The order matters: the articles are exported last, from the documents and pictures written
  // before, and serve as inputs to the publication writers. A failure is reported with EXPECT
  // because gtest's ASSERT macros cannot be used in a constructor.
  OutputsAndInputs() {
    Write(u"doc/art/bay.png", PngBytes({8, 8, kBlue}));
    Write(u"doc/spin/1.png", PngBytes({8, 8, kRed}));
    Write(u"doc/spin/2.png", PngBytes({8, 8, kGreen}));
    Write(u"toc.png", PngBytes({8, 8, kRed}));
    Write(
        u"doc/a.lecd",
        OnePage(R"({"type": "image", "id": "pic", "bounds": [0, 0, 90, 90], "file": "art/bay.png"},
                     {"type": "frame", "bounds": [0, 200, 90, 90], )" +
                OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + "}"));
    Write(u"doc/b.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [1024, 768]}]}]})");
    const Outcome articles =
        RunScript(ExportTo("p/a.article", "a") + "," + ExportTo("p/b.article", "b"));
    EXPECT_EQ(articles.status, 0) << articles.err;
  }

  // Gives one call without a separator, so calls can be joined with commas. The id sets the two
  // articles apart in a publication.
  static std::string ExportTo(const std::string& output, const std::string& id) {
    return R"({"method": "emni", "params": {"mipd": {"$document": "doc/a.lecd"},
        "mild": {"$document": "doc/b.lecd"},
        "hlds": {"$file": ")" +
           output + R"("}, "miPm": {"width": 768, "height": 1024, "contentstackid": ")" + id +
           R"("}}})";
  }

  /// Every file below the test's folder, with its bytes, but for the script that each run writes
  /// and the links to it.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : FilesBelow(Path())) {
      const LXFile file = Path() / FromUtf8(name);
      // IsSameAs compares the files and not their names, so a link to the script is left out under
      // whatever name it has.
      if (!file.IsSameAs(Path(u"calls.json"))) files[name] = Read(file);
    }
    return files;
  }

  /// The files that are new, gone or other than `before`.
  std::vector<std::string> ChangesSince(const std::map<std::string, std::string>& before) const {
    // Files found in both are struck from this copy, and what remains is new. With x and y before,
    // and now x the same, y altered and z added, the result is y and z.
    std::map<std::string, std::string> now = Snapshot();
    std::vector<std::string> changed;
    for (const auto& [file, bytes] : before) {
      const auto found = now.find(file);
      if (found == now.end() || found->second != bytes) changed.push_back(file);
      if (found != now.end()) now.erase(found);
    }
    for (const auto& [file, bytes] : now) changed.push_back(file);
    return changed;
  }

  /// Fails the test where the script is not as it was written.
  Outcome Run(const Writer& writer, const std::string& output) const {
    std::string text = writer.text;
    // Only the first "OUT" is replaced, and a text without one makes replace throw, so each writer
    // must hold it exactly where its output goes.
    text.replace(text.find("OUT"), 3, output);
    if (!writer.isScript) return Shell(text);
    // A query first, so that another document is open as well.
    const std::string calls =
        R"({"method": "gloi", "target": {"$document": "doc/b.lecd"}}, )" + text;
    const Outcome outcome = RunScript(calls);
    // The script is itself an input, and this catches a call that wrote over it, which Snapshot
    // leaves out.
    EXPECT_EQ(Read(Path(u"calls.json")), "[" + calls + "]") << writer.name;
    return outcome;
  }

  // Ends the publication calls: its last braces close the metadata, the params and the call, so
  // the text before it must leave the latter two open.
  static inline const std::string kPublish = R"("mfLS": [{"$file": "p/a.article"},
      {"$file": "p/b.article"}], "ismd": {"magazineTitle": "Tides", "vellumNumber": "1"}}})";

  // The position counts: the tests take the export into a folder as writers_[5]. Where doc/b.lecd
  // is listed but not named in the call, it is an input because the query in Run has it open. The
  // plain export leaves out its own document, whose refusal has another exit status and a test of
  // its own.
  const std::vector<Writer> writers_ = {
      {"export",
       "broadsheet export doc/a.lecd -o OUT",
       {"doc/art/bay.png", "doc/spin/1.png"},
       false},
      {"exportDocument",
       R"({"method": "emn3", "params": {"DGdc": {"$document": "doc/a.lecd"},
          "hlds": {"$file": "OUT"}, "juAP": {"width": 768, "height": 1024,
          "tocimagefile": {"$file": "toc.png"}}}})",
       {"doc/a.lecd", "doc/b.lecd", "doc/art/bay.png", "doc/spin/1.png", "toc.png", "calls.json"}},
      {"exportArticle",
       R"({"method": "emni", "params": {"mipd": {"$document": "doc/a.lecd"},
          "mild": {"$document": "doc/b.lecd"}, "hlds": {"$file": "OUT"},
          "miPm": {"width": 768, "height": 1024}}})",
       {"doc/a.lecd", "doc/b.lecd", "doc/art/bay.png", "doc/spin/1.png", "calls.json"}},
      {"exportArticle's second package",
       R"({"method": "emni", "params": {"mipd": {"$document": "doc/a.lecd"},
          "mild": {"$document": "doc/b.lecd"}, "hlds": {"$file": "p/c.article"},
          "miPm": {"width": 768, "height": 1024, "overlayresourcefile": {"$file": "OUT"}}}})",
       {"doc/a.lecd", "doc/b.lecd", "doc/art/bay.png", "doc/spin/1.png", "calls.json"}},
      {"exportArticle's parts list",
       R"({"method": "emni", "params": {"mipd": {"$document": "doc/a.lecd"},
          "mild": {"$document": "doc/b.lecd"}, "hlds": {"$file": "p/c.article"},
          "miPm": {"width": 768, "height": 1024, "outputplistfile": {"$file": "OUT"}}}})",
       {"doc/a.lecd", "doc/b.lecd", "doc/art/bay.png", "doc/spin/1.png", "calls.json"}},
      {"exportArticleWithResults in a folder",
       R"({"method": "emn2", "params": {
          "mipd": {"$document": "doc/a.lecd"}, "mild": null, "hlds": {"$file": "OUT"},
          "miPm": {"width": 768, "height": 1024, "outputtodirectory": true}}})",
       {"doc/a.lecd", "doc/art/bay.png", "doc/spin/1.png", "calls.json"}},
      {"exportFromDictionary",
       R"({"method": "ecmi", "params": {"hlds": {"$file": "OUT"},
          "cMId": {"contentStackID": "advert", "metadata": {"title": "Rope"},
          "widedimension": 8, "narrowdimension": 6,
          "assets": [{"file": "doc/art/bay.png", "type": "image", "width": 6, "height": 8}]}}})",
       {"doc/art/bay.png", "calls.json"}},
      {"exportPublication",
       R"({"method": "eitp", "params": {"hlds": {"$file": "OUT"}, )" + kPublish,
       {"p/a.article", "calls.json"}},
      {"exportPublicationFolder",
       R"({"method": "eitd", "params": {"hlds": {"$file": "OUT"}, )" + kPublish,
       {"p/b.article", "calls.json"}},
      {"exportUnpackedPublication",
       R"({"method": "eidp", "params": {"hlds": {"$file": "OUT"}, )" + kPublish,
       {"p/a.article"}},
      {"rasterizePage",
       R"({"method": "RsPg", "params": {"DGdc": {"$document": "doc/a.lecd"},
          "pidx": 0, "wdwh": 8, "hght": 8, "kfil": {"$file": "OUT"}}})",
       {"doc/a.lecd", "doc/b.lecd", "doc/art/bay.png", "calls.json"}},
      {"rasterizeItems",
       R"({"method": "RsPi", "params": {
          "pGpI": [{"$item": "pic", "in": "doc/a.lecd"}], "wdwh": 0, "hght": 0,
          "kfil": {"$file": "OUT"}}})",
       {"doc/a.lecd", "doc/art/bay.png", "calls.json"}},
  };
};

// Tries each pair of writer and input through three paths: a detour by way of "doc/..", a symbolic
// link and a hard link. The last has a path of its own that resolves to nothing else, so comparing
// paths could not reveal it.
TEST_F(OutputsAndInputs, EachWriterRefusesEachInputByNameAndThroughEitherLink) {
  int links = 0;
  for (const Writer& writer : writers_) {
    for (const std::string& input : writer.inputs) {
      // The counter goes up once for each pair, so the names never clash: links/s1 with links/h1,
      // then links/s2 with links/h2. The symbolic link needs the absolute target, since a relative
      // one would be resolved from inside "links".
      const std::string symbolic = "links/s" + std::to_string(++links);
      const std::string hard = "links/h" + std::to_string(links);
      ASSERT_EQ(Shell("mkdir -p links && ln -s \"$PWD/" + input + "\" " + symbolic + " && ln " +
                      input + " " + hard)
                    .status,
                0);
      // Taken after the links are made, so that they do not count as changes.
      const std::map<std::string, std::string> before = Snapshot();
      for (const std::string& output : {"doc/../" + input, symbolic, hard}) {
        const Outcome outcome = Run(writer, output);
        const std::string where = std::string(writer.name) + " onto " + output;
        EXPECT_EQ(outcome.status, 1) << where;
        // A file where a folder must go is refused before drawing, and so before an overlay's
        // pictures are known to be inputs: as what it is.
        const bool beforeDrawing =
            std::string_view(writer.name).ends_with("in a folder") && input == "doc/spin/1.png";
        // The message must name the input itself, even when the output was given as a link:
        // "bay.png" and not "s1".
        const std::string named = ToUtf8(LXFile(FromUtf8(input)).Name());
        EXPECT_THAT(outcome.err, AllOf(MatchesRegex("error: [^\n]*\n"),
                                       HasSubstr(beforeDrawing ? ": Not a directory. "
                                                               : named + ": The output "),
                                       HasSubstr(beforeDrawing ? "(0x2192D)" : "(0x1EC20)")))
            << where;
        EXPECT_THAT(ChangesSince(before), testing::IsEmpty()) << where;
      }
    }
  }
}

TEST_F(OutputsAndInputs, EachWriterStillWritesBesideAndAmongItsInputs) {
  for (int number = 0; const Writer& writer : writers_) {
    const std::map<std::string, std::string> before = Snapshot();
    const Outcome outcome = Run(writer, "fresh" + std::to_string(++number) + ".out");
    EXPECT_EQ(outcome.status, 0) << writer.name << ": " << outcome.err;
    // Success alone would not show that anything was written.
    EXPECT_THAT(ChangesSince(before), testing::Not(testing::IsEmpty())) << writer.name;
  }
  // A folder that holds the inputs takes an article beside them.
  const std::map<std::string, std::string> before = Snapshot();
  const Writer& folderExport = writers_[5];
  EXPECT_EQ(Run(folderExport, "doc").status, 0);
  // Only the files from before are compared, because new ones are expected in the folder.
  for (const auto& [file, bytes] : before) EXPECT_EQ(Read(Path() / FromUtf8(file)), bytes) << file;
}

TEST_F(OutputsAndInputs, NothingIsAddedToAFolderThatIsReadWhole) {
  // What a 360's folder holds becomes its frames at the next export.
  const std::map<std::string, std::string> before = Snapshot();
  // Both commands run while the list is built, before the first check, so the comparison below
  // covers the two together.
  for (const Outcome& outcome :
       {Run(writers_[5], "doc/spin"), Shell("broadsheet collect doc/a.lecd -o doc/spin")}) {
    EXPECT_EQ(outcome.status, 1);
    // Here the message names the folder, since no single file in it would be replaced.
    EXPECT_THAT(outcome.err,
                MatchesRegex("error: [^\n]*/doc/spin: The output [^\n]*0x1EC20[^\n]*\n"));
    EXPECT_THAT(ChangesSince(before), testing::IsEmpty());
  }
}

// The command line shows this clash by itself, and the status is 2 where a refused script call
// gives 1. Each spelling of the output must lead to the same message with the document's full
// path.
TEST_F(OutputsAndInputs, TheDocumentOnTheCommandLineIsWrongUsage) {
  ASSERT_EQ(Shell("ln -s doc/a.lecd link && ln doc/a.lecd hard").status, 0);
  const std::map<std::string, std::string> before = Snapshot();
  for (const char* output : {"doc/a.lecd", "./doc/../doc/a.lecd", "link", "hard"}) {
    const Outcome outcome = Shell(std::string("broadsheet export doc/a.lecd -o ") + output);
    EXPECT_EQ(outcome.status, 2) << output;
    EXPECT_EQ(outcome.err, "error: " + Path(u"doc/a.lecd").Native() +
                               ": The output would replace a file that is read to make it. "
                               "Choose another output. (0x1EC20)\n");
  }
  EXPECT_THAT(ChangesSince(before), testing::IsEmpty());
}

TEST_F(OutputsAndInputs, CollectRefusesACopyThatWouldReplaceAnInput) {
  // A collect writes a.lecd into its folder. Through "via/doc" that is the source document, while
  // in "via/link" and "hard" the name a.lecd already leads to the picture bay.png.
  ASSERT_EQ(
      Shell("mkdir -p via/link hard && ln -s \"$PWD/doc\" via/doc && "
            "ln -s \"$PWD/doc/art/bay.png\" via/link/a.lecd && ln doc/art/bay.png hard/a.lecd")
          .status,
      0);
  const std::map<std::string, std::string> before = Snapshot();
  // The expected text tells the two refusals apart: the document over itself, and the document
  // over a picture that it uses.
  const std::pair<const char*, const char*> kCases[] = {
      {"doc", "would replace a.lecd itself"},
      {"via/doc", "would replace a.lecd itself"},
      {"via/link", "bay.png: The output would replace"},
      {"hard", "bay.png: The output would replace"},
  };
  for (const auto& [folder, message] : kCases) {
    const Outcome outcome = Shell(std::string("broadsheet collect --yes doc/a.lecd -o ") + folder);
    EXPECT_EQ(outcome.status, 1) << folder;
    EXPECT_THAT(outcome.err, AllOf(MatchesRegex("error: [^\n]*\n"), HasSubstr(message))) << folder;
  }
  EXPECT_THAT(ChangesSince(before), testing::IsEmpty());
}

}  // namespace
