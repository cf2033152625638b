/*
 * Checks that the broadsheet command never replaces a file that a run reads or runs on, does not
 * wait on FIFOs, and reports the system's reason when a file cannot be read or written. The
 * fixture builds a small document with its pictures, and Snapshot records the files below the
 * test's folder as a map from name to bytes. Most tests set up their files, take a snapshot, run
 * commands that should be refused, and compare a new snapshot with the first. Setup therefore has
 * to be finished, including any first export, before the snapshot is taken.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "support/documents.h"
#include "support/images.h"
#include "support/overlay_labels.h"
#include "support/script_test.h"

namespace {

using namespace test;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

/// Exports of a document with text, a picture and a 360, by the built command.
class RecordedInputs : public ScriptTest {
 protected:
  // The text, the picture and the 360 each bring in another kind of input: a font, a linked file,
  // and a folder of images named by a label.
  RecordedInputs() {
    Write(u"doc/art/bay.png", PngBytes({8, 8, kBlue}));
    Write(u"doc/spin/1.png", PngBytes({8, 8, kRed}));
    Write(u"doc/spin/2.png", PngBytes({8, 8, kGreen}));
    Write(u"doc/a.lecd",
          OnePage(R"({"type": "text", "bounds": [0, 0, 300, 90], "font": "Liberation Sans",
                      "runs": [{"text": "Tides"}]},
                     {"type": "image", "id": "pic", "bounds": [0, 100, 90, 90], "file": "art/bay.png"},
                     {"type": "frame", "bounds": [0, 200, 90, 90], )" +
                  OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + "}"));
  }

  /// Every file below the test's folder, with its bytes, and what each FIFO is; but for the script
  /// that each run writes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : FilesBelow(Path())) {
      if (name == "calls.json") continue;
      const LXFile file = Path() / FromUtf8(name);
      struct stat status {};
      // lstat looks at the name itself without following a link. A FIFO must be recognised before
      // Read, because opening one for reading would block until something writes to it.
      lstat(file.Native().c_str(), &status);
      files[name] = S_ISFIFO(status.st_mode) ? "a FIFO" : Read(file);
    }
    return files;
  }
};

TEST_F(RecordedInputs, ConfigurationSettingsAndTheFontsOfTheTextAreInputsToo) {
  for (const char* name : {"Bundler", "NativeOverlays", "DocumentRasterizer"}) {
    Write(u"app/" + FromUtf8(name) + u".config", "# for the desk\n");
  }
  // These settings lie outside the folder that the app-folder option names, so the run has to
  // record inputs from both places.
  Write(SettingsFolder() / u"OrvexQLMSettings/VellumGenerationSettings.config", "# mine\n");
  // The text's font, where only this test's configuration looks for fonts.
  ASSERT_EQ(Shell("mkdir fonts && cp \"$(fc-match -f '%{file}' 'Liberation Sans')\" fonts/sans.ttf")
                .status,
            0);
  // The cache folder is placed inside the test's folder, so that the first export creates a cache
  // file there which can later be named as an output.
  Write(u"fonts.conf", "<?xml version='1.0'?><fontconfig><dir>" + Path(u"fonts").Native() +
                           "</dir><cachedir>" + Path(u"fontcache").Native() +
                           "</cachedir></fontconfig>");
  // A font that only text beyond the end of its frame is set in is read all the same.
  ASSERT_EQ(Shell("cp \"$(fc-match -f '%{file}' 'Liberation Mono')\" fonts/mono.ttf").status, 0);
  Write(u"doc/over.lecd",
        OnePage(R"({"type": "text", "bounds": [0, 0, 300, 20], "font": "Liberation Sans",
                    "runs": [{"text": "Tides"}, {"text": " and the tables of the harbour",
                    "font": "Liberation Mono"}]})"));
  // Ends with the output option, so that a file name can be appended. The shell expands PWD, which
  // gives the font library an absolute path.
  const std::string export_ =
      "FONTCONFIG_FILE=\"$PWD/fonts.conf\" broadsheet --app-folder app export doc/over.lecd -o ";
  // This export has to succeed first: it fills the font cache, and it shows that the later
  // failures come from the output's name and not from the setup.
  ASSERT_EQ(Shell(export_ + "fresh.article").status, 0);
  // The font library's cache of the folder, which it maps.
  const Outcome cache = Shell("ls fontcache/*.cache-*");
  ASSERT_EQ(cache.status, 0);

  const std::map<std::string, std::string> before = Snapshot();
  // Each output is an input of the same export. The last is the first cache file that ls listed,
  // cut at the end of its line.
  for (const std::string& output : std::vector<std::string>{
           "app/Bundler.config", "app/NativeOverlays.config", "app/DocumentRasterizer.config",
           "../settings/OrvexQLMSettings/VellumGenerationSettings.config", "fonts/sans.ttf",
           "fonts/mono.ttf", "fonts.conf", cache.out.substr(0, cache.out.find('\n'))}) {
    const Outcome outcome = Shell(export_ + output);
    EXPECT_EQ(outcome.status, 1) << output;
    EXPECT_THAT(outcome.err,
                MatchesRegex("error: [^\n]*" + ToUtf8(LXFile(FromUtf8(output)).Name()) +
                             ": The output would replace [^\n]*\\(0x1EC20\\)\n"))
        << output;
    // The refusal must come before anything is written: no input may change, and no partial output
    // may be left beside it.
    EXPECT_EQ(Snapshot(), before) << output;
  }
}

/// The process's own files are inputs of every run: the command, its module, each library that it
/// maps and the configuration that its font library loaded, under whatever name the output has.
TEST_F(RecordedInputs, WhatTheProcessRunsOnIsRefusedAsAnOutput) {
  // The command, its module and one library are copied, so a run that did overwrite its output
  // would hit the copies and not the installed files. The hard link and the symbolic link give two
  // of them a second name. The final ls prints the library's file name, which is read below.
  const Outcome copied = Shell(
      "mkdir -p own/lib && cp \"$(command -v broadsheet)\" own/ && "
      "cp \"$(dirname \"$(command -v broadsheet)\")/Broadsheet.so\" own/ && "
      "cp \"$(ldd own/broadsheet | awk '/libpugixml/ {print $3}')\" own/lib/ && "
      "ln own/Broadsheet.so module.article && ln -s own/broadsheet command.article && "
      "ls own/lib");
  ASSERT_EQ(copied.status, 0) << copied.err;
  const std::string library = "own/lib/" + copied.out.substr(0, copied.out.find('\n'));
  // The user's own font configuration, which the system's configuration takes in.
  const LXFile userFonts = Write(SettingsFolder() / u"fontconfig/fonts.conf",
                                 "<?xml version='1.0'?><fontconfig></fontconfig>\n");
  // The library path makes the loader prefer the copy in own/lib. Without it the process would map
  // the installed library, and overwriting the copy would rightly be allowed.
  const std::string run =
      "LD_LIBRARY_PATH=\"$PWD/own/lib\" own/broadsheet --app-folder own export doc/a.lecd -o ";
  // Confirms that the loader does resolve to the copy, as the library's case below means nothing
  // otherwise.
  ASSERT_THAT(Shell("LD_LIBRARY_PATH=\"$PWD/own/lib\" ldd own/broadsheet").out,
              HasSubstr(Path(FromUtf8(library)).Native()));
  ASSERT_EQ(Shell(run + "fresh.article").status, 0);

  const std::map<std::string, std::string> before = Snapshot();
  // The user's font configuration lies outside the folder that Snapshot covers, so its bytes are
  // kept and compared separately.
  const std::string kept = Read(userFonts);
  // Each output, and the file that the refusal names: the one that the process holds.
  const std::pair<std::string, std::string> kOutputs[] = {
      {"own/broadsheet", "own/broadsheet"},
      {"own/Broadsheet.so", "own/Broadsheet.so"},
      {library, library},
      {"module.article", "own/Broadsheet.so"},
      {"command.article", "own/broadsheet"},
      {"../settings/fontconfig/fonts.conf", "settings/fontconfig/fonts.conf"},
  };
  for (const auto& [output, named] : kOutputs) {
    const Outcome outcome = Shell(run + output);
    EXPECT_EQ(outcome.status, 1) << output;
    // The message has to give an absolute path to the file in use, not the name that was asked
    // for: module.article is reported as own/Broadsheet.so. A hard link has a path of its own, so
    // comparing paths would not find this case.
    EXPECT_THAT(outcome.err, MatchesRegex("error: /[^\n]*" + named +
                                          ": The output would replace [^\n]*\\(0x1EC20\\)\n"))
        << output;
    EXPECT_EQ(Snapshot(), before) << output;
    EXPECT_EQ(Read(userFonts), kept) << output;
  }
  EXPECT_EQ(Shell(run + "again.article").status, 0) << "the command still runs";
}

/// Two outputs of one export that are one file, whatever names lead to it, would leave one of them.
TEST_F(RecordedInputs, NoOutputOfAnExportReplacesAnother) {
  // Three names for one file: c.article itself, a hard link and a symbolic link. The symbolic
  // link's target is relative to the folder p, in which the link stands.
  Write(u"p/c.article", "earlier");
  ASSERT_EQ(Shell("ln p/c.article p/hard.article && ln -s c.article p/soft.article").status, 0);
  const std::map<std::string, std::string> before = Snapshot();
  // The overlays' package and the parts list, and the output that the line names.
  const std::tuple<std::string, std::string, std::string> kTwins[] = {
      {"p/overlays.article", "p/c.article", "p/c.article"},
      {"p/overlays.article", "p/overlays.article", "p/overlays.article"},
      {"p/c.article", "p/parts.plist", "p/c.article"},
      {"p/./c.article", "p/parts.plist", "p/c.article"},
      {"p/hard.article", "p/parts.plist", "p/c.article"},
      {"p/soft.article", "p/parts.plist", "p/c.article"},
      {"p/overlays.article", "p/hard.article", "p/c.article"},
      {"p/new.article", "p/../p/new.article", "p/new.article"},
  };
  // The export's main output is p/c.article throughout, while the overlays' package and the parts
  // list vary. In the last case neither p/new.article nor its longer spelling exists yet, so the
  // match has to be found from the paths without a file to compare.
  for (const auto& [overlays, list, named] : kTwins) {
    const std::string error = ErrorOf(
        R"({"method": "emni", "params": {"mipd": {"$document": "doc/a.lecd"}, "mild": null,
            "hlds": {"$file": "p/c.article"}, "miPm": {"width": 768, "height": 1024,
            "overlayresourcefile": {"$file": ")" +
        overlays + R"("}, "outputplistfile": {"$file": ")" + list + R"("}}}})");
    EXPECT_THAT(error, HasSubstr(named + ": The output would replace")) << overlays << " " << list;
    EXPECT_THAT(error, Not(HasSubstr("room"))) << overlays << " " << list;
    // Nothing may have been written when the clash is found, so c.article still reads "earlier"
    // and p/new.article has not appeared.
    EXPECT_EQ(Snapshot(), before) << overlays << " " << list;
  }
}

TEST_F(RecordedInputs, NoRunWaitsOnAFifoWhereverItStandsAndNoneIsRemoved) {
  Write(u"doc/b.lecd", OnePage(R"({"type": "image", "bounds": [0, 0, 90, 90], "file": "pipe.png"},
                                  {"type": "image", "bounds": [0, 100, 90, 90], "file": "art/bay.png"})"));
  // The FIFOs stand where a run might open a file: three names in the temporary folder, a draft in
  // the output folder, an output and a picture that the document links to.
  for (const LXFile& fifo :
       {TemporaryFolder() / u"PngOptimize00000000", TemporaryFolder() / u"PngOptimize00000000.png",
        TemporaryFolder() / u"Lectern_BNDLR_00000000.vellum", Path(u"out/.draft-00000000.tmp"),
        Path(u"out/pipe.article"), Path(u"doc/pipe.png")}) {
    // The folder is made first because mkfifo does not create it, and out does not exist yet.
    ASSERT_EQ(
        Shell("mkdir -p \"$(dirname '" + fifo.Native() + "')\" && mkfifo '" + fifo.Native() + "'")
            .status,
        0);
  }
  const std::map<std::string, std::string> before = Snapshot();
  const std::pair<std::string, std::string> kRuns[] = {
      {"export doc/b.lecd -o out/b.article", "warning: pipe.png: Is a FIFO\n"},
      {"export doc/a.lecd -o out/pipe.article", "out/pipe.article: Is a FIFO. "},
      {"collect --yes doc/b.lecd -o out/copy", "pipe.png"},
  };
  for (const auto& [command, line] : kRuns) {
    const auto start = std::chrono::steady_clock::now();
    // timeout ends a command that hangs after 20 seconds and then returns 124, so a blocked run
    // fails the test instead of stopping the whole suite.
    const Outcome outcome = Shell("timeout 20 broadsheet " + command);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_NE(outcome.status, 124) << command << " waited";
    // Stricter than the timeout: a run that waits for a while and then gives up by itself fails as
    // well.
    EXPECT_LT(took, std::chrono::seconds(5)) << command;
    EXPECT_THAT(outcome.err, HasSubstr(line)) << command;
  }
  std::map<std::string, std::string> after = Snapshot();
  // Only files from before the runs are compared, since successful runs may add outputs. Looking
  // up a removed file yields an empty string, which differs from the text recorded for a FIFO.
  for (const auto& [file, bytes] : before) EXPECT_EQ(after[file], bytes) << file;
  for (const char* fifo :
       {"PngOptimize00000000", "PngOptimize00000000.png", "Lectern_BNDLR_00000000.vellum"}) {
    const LXFile file = TemporaryFolder() / FromUtf8(fifo);
    EXPECT_TRUE(file.Exists()) << fifo;
    // Removed only after its check, so that the test leaves none of its FIFOs in the temporary
    // folder.
    std::filesystem::remove(file.Native());
  }
}

TEST_F(RecordedInputs, AnUnreadableInputNamesTheSystemsReason) {
  if (Shell("command -v setpriv").status != 0) GTEST_SKIP() << "no setpriv to drop to another user";
  // Another user walks into the test's folders and writes into the output folder.
  for (const LXFile& folder : {Path().Parent(), Path(), Path(u"doc"), SettingsFolder()}) {
    // Mode 0755 lets the other user enter and read these folders but not write to them. The
    // refused save at the end depends on this.
    chmod(folder.Native().c_str(), 0755);
  }
  // Everybody may create files here, and the sticky bit keeps users from removing one another's.
  chmod(TemporaryFolder().Native().c_str(), 01777);
  ASSERT_EQ(Shell("mkdir -m 777 out").status, 0);
  const std::string asNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups broadsheet ";
  // Having setpriv is not enough: switching users takes privileges, and the command must be
  // readable for nobody. A trial run settles both.
  if (Shell(asNobody + "--version").status != 0) GTEST_SKIP() << "nobody cannot run the command";
  Write(u"tag.json",
        R"([{"target": {"$item": "pic", "in": "doc/a.lecd"}, "set": "ptag", "value": "x"}])");

  // The same cause has different weight: an unreadable document or image of the 360 is an error,
  // while an unreadable linked picture is only a warning.
  const std::tuple<const char*, std::string, std::string> kCases[] = {
      {"doc/a.lecd", "export doc/a.lecd -o out/a.article", "error: a.lecd: Permission denied"},
      {"doc/art/bay.png", "export doc/a.lecd -o out/a.article",
       "warning: bay.png: Permission denied"},
      {"doc/spin/1.png", "export doc/a.lecd -o out/a.article",
       "error: " + Path(u"doc/spin/1.png").Native() + ": Permission denied. "},
  };
  for (const auto& [file, command, line] : kCases) {
    // Mode 0 shuts out the other user, and the mode is restored right after the run, so each case
    // meets exactly one unreadable file.
    chmod(Path(FromUtf8(file)).Native().c_str(), 0);
    const Outcome outcome = Shell(asNobody + command);
    chmod(Path(FromUtf8(file)).Native().c_str(), 0644);
    EXPECT_THAT(outcome.err, HasSubstr(line)) << file;
    EXPECT_THAT(outcome.err, Not(HasSubstr("cannot be read"))) << file;
  }
  // Saving a document that this user may not change.
  const Outcome saving = Shell(asNobody + "script --save tag.json");
  // The document is readable again by now, so the script can load it and set the label; it is the
  // save that fails, with the document's full path in the message.
  EXPECT_EQ(saving.status, 1);
  EXPECT_THAT(saving.err, HasSubstr(Path(u"doc/a.lecd").Native() + ": Permission denied. "));
}

TEST_F(RecordedInputs, AnOutputThatCannotBePutInPlaceFailsBeforeAnyPageIsDrawn) {
  // A picture that is drawn warns that it is empty; an export that fails first says nothing of it.
  Write(u"doc/empty.png", "");
  Write(u"doc/b.lecd",
        OnePage(R"({"type": "image", "bounds": [0, 0, 90, 90], "file": "empty.png"})"));
  // Shows that drawing this document does give the warning, without which its absence below would
  // prove nothing.
  ASSERT_THAT(Shell("broadsheet export doc/b.lecd -o drawn.article").err, HasSubstr("empty"));

  // With 256 characters the name is already over the limit of 255 bytes that common Linux file
  // systems set, even before the extension is added.
  const std::string longName(256, 'n');
  const std::pair<std::string, std::string> kCases[] = {
      {longName + ".article", "File name too long"},
      {"missing/b.article", "No such file or directory"},
  };
  for (const auto& [output, cause] : kCases) {
    const Outcome outcome = Shell("broadsheet export doc/b.lecd -o " + output);
    EXPECT_EQ(outcome.status, 1) << output;
    // The pattern has to match the whole error output and allows one line only, so a warning from
    // drawing the picture would make it fail.
    EXPECT_THAT(outcome.err, MatchesRegex("error: [^\n]*: " + cause + "\\. [^\n]*\n")) << output;
    // A failed export may not leave any of its working files behind either.
    EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty());
  }
}

}  // namespace
