/*
 * Makes sure that a run never changes or removes a user's own files just because their names look
 * like the program's temporary ones. Plant puts such entries into each folder that the runs read
 * or write and into the temporary folder, and records the look of each in planted_. The test then
 * exports, collects and saves twice over, and after every run Changed compares the entries with
 * the record. At the end it checks that the results exist and that the temporary folder holds only
 * what was planted.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <span>

#include "support/images.h"
#include "support/overlay_labels.h"
#include "support/script_test.h"

namespace {

using namespace test;
using testing::IsEmpty;

namespace fs = std::filesystem;

/// Files and folders whose names have exactly the shapes of what the program makes for itself.
constexpr std::string_view kFolders[] = {".draft-0000abcd",        "Unpacked0000abcd",
                                         "Lectern_BNDLR_0000abcd", "Lectern_BNDLR_RSRC0000abcd",
                                         "QLM_PDFThumbs0000abcd",  "QLM_PDF_Assets_Temp0000abcd",
                                         "broadsheet-run-0000abcd"};
// Empty folders are a case of their own, since they can be removed without any of their contents
// being deleted first.
constexpr std::string_view kEmptyFolders[] = {".draft-0000abce", "Unpacked0000abce",
                                              "broadsheet-run-0000abce"};
constexpr std::string_view kFiles[] = {".draft-0000abcd.tmp", ".probe-0000abcd.tmp",
                                       "Lectern_BNDLR_0000abcd.vellum", "PngOptimize0000abcd.png",
                                       ".draft-0000abce.tmp"};

/// What can be seen of an entry: its kind, mode, owner and bytes.
std::string Look(const fs::path& path) {
  // The word struct is needed because a function called stat exists as well.
  struct stat status {};
  // lstat looks at a link itself and not at its target. A path that has gone gives missing, which
  // differs from every recorded look, so a deletion counts as a change.
  if (lstat(path.c_str(), &status) != 0) return "missing";
  // The octal mode includes the bits for the kind of entry, so a file replaced by a folder shows
  // up too.
  std::string look = fmt::format("{:o} {}", status.st_mode, status.st_uid);
  if (S_ISREG(status.st_mode)) {
    std::ifstream file(path, std::ios::binary);
    look += std::string(std::istreambuf_iterator<char>(file), {});
  }
  return look;
}

class UserTemporaries : public ScriptTest {
 protected:
  // The document draws on folders with temporary-looking names: one image comes from
  // handover/.draft-0000abcd and one 360 takes its frames from site/article/.draft-0000abcd. Those
  // pictures do not exist yet; the test writes them after planting.
  UserTemporaries() {
    Write(u"doc/pics/0.png", PngBytes(Photograph(64, 64, 1)));
    for (const WideView frame : {u"1", u"2", u"3"}) {
      Write(Path(u"doc/spin") / (WideString(frame) + u".png"), PngBytes({8, 8, kRed}));
    }
    Write(u"doc/a.lecd",
          R"({"version": 1, "spreads": [{"pages": [{"size": [768, 1024], "items": [
             {"type": "image", "id": "pic", "bounds": [0, 0, 40, 40], "file": "pics/0.png"},
             {"type": "image", "bounds": [0, 50, 40, 40], "file": "../handover/.draft-0000abcd/p.png"},
             {"type": "frame", "bounds": [100, 0, 90, 90], )" +
              OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + R"(},
             {"type": "frame", "bounds": [100, 100, 90, 90], )" +
              OverlayLabels({{"Type", "360"}, {"AssetList", "../site/article/.draft-0000abcd"}}) +
              "}]}]}]}");
  }

  /// Puts the user's entries into `folder`, and remembers how they look.
  void Plant(const fs::path& folder) {
    fs::create_directories(folder);
    for (const std::string_view name : kFolders) {
      fs::create_directories(folder / name);
      std::ofstream(folder / name / "journal") << "the user's " << name;
      chmod((folder / name).c_str(), 0700);
    }
    // The mode is set explicitly, as for the folders above, so it does not depend on the umask.
    for (const std::string_view name : kEmptyFolders) {
      fs::create_directory(folder / name);
      chmod((folder / name).c_str(), 0700);
    }
    for (const std::string_view name : kFiles) {
      // Only .draft-0000abce.tmp ends in e.tmp, so it is the one file left empty; the others hold
      // text.
      std::ofstream(folder / name) << (name.ends_with("e.tmp") ? "" : "the user's");
    }
    using Names = std::span<const std::string_view>;
    // Recording starts only when all entries are in place. The look of a folder does not include
    // its contents, so whatever lies inside is recorded entry by entry.
    for (const Names names : {Names(kFolders), Names(kEmptyFolders), Names(kFiles)}) {
      for (const std::string_view name : names) {
        planted_[folder / name] = Look(folder / name);
        if (fs::is_directory(folder / name)) {
          for (const auto& entry : fs::recursive_directory_iterator(folder / name)) {
            planted_[entry.path()] = Look(entry.path());
          }
        }
      }
    }
  }

  // Returns the present look of each planted entry that differs from its record, so a failure
  // shows what became of it. New entries are not noticed here; the test looks for those itself in
  // the temporary folder.
  std::map<fs::path, std::string> Changed() const {
    std::map<fs::path, std::string> changed;
    for (const auto& [path, look] : planted_) {
      if (Look(path) != look) changed[path] = Look(path);
    }
    return changed;
  }

  std::map<fs::path, std::string> planted_;
};

TEST_F(UserTemporaries, StayAsTheyAreWhereverARunWrites) {
  const fs::path work = Path().Native();
  for (const char* folder : {"out", "site/article", "handover", "doc", "doc/spin", "doc/pics"}) {
    Plant(work / folder);
  }
  Plant(TemporaryFolder().Native());
  // A linked picture, and a 360's frames, in folders of such names where collect and a folder
  // export write.
  for (const WideView picture :
       {u"handover/.draft-0000abcd/p.png", u"site/article/.draft-0000abcd/1.png",
        u"site/article/.draft-0000abcd/2.png"}) {
    // These pictures are recorded like the planted entries, so a run may read them but not move,
    // rewrite or delete them.
    Write(picture, PngBytes({8, 8, kRed}));
    planted_[Path(picture).Native()] = Look(Path(picture).Native());
  }

  const std::pair<std::string, std::function<Outcome()>> kRuns[] = {
      {"export",
       [&] { return Shell("broadsheet export doc/a.lecd -o out/a.article --format png"); }},
      {"pair",
       [&] {
         return RunScript(R"({"method": "exportDocument", "params": {
           "document": {"$document": "doc/a.lecd"}, "output": {"$file": "out/a.article"},
           "options": {"overlayResourceFile": {"$file": "out/overlays.article"}}}})");
       }},
      {"folder export",
       [&] {
         return RunScript(R"({"method": "exportDocument", "params": {
           "document": {"$document": "doc/a.lecd"}, "output": {"$file": "site/article"},
           "options": {"outputToDirectory": true}}})");
       }},
      {"collect", [&] { return Shell("broadsheet collect doc/a.lecd -o handover --yes"); }},
      {"save",
       [&] {
         return RunScript(
             R"({"target": {"$item": "pic", "in": "doc/a.lecd"}, "set": "ptag", "value": "v"})",
             "--save");
       }},
  };
  // The second round meets the results of the first, so replacing existing output is covered as
  // well as creating it.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, run] : kRuns) {
      const Outcome outcome = run();
      EXPECT_EQ(outcome.status, 0) << name << ": " << outcome.err;
      // Checked after every single run, so a failure names the run that caused it.
      EXPECT_THAT(Changed(), IsEmpty()) << name;
    }
  }
  EXPECT_TRUE(Path(u"out/a.article").IsFile());
  EXPECT_TRUE(Path(u"handover/Links/pics/0.png").IsFile());
  // The collected copy keeps the temporary-looking folder name below Links, so the program may not
  // sweep away its own result by that name either.
  EXPECT_TRUE(Path(u"handover/Links/.draft-0000abcd/p.png").IsFile());
  // Only the user's entries are left in the temporary folder.
  std::size_t left = 0;
  for (const auto& entry : fs::directory_iterator(TemporaryFolder().Native())) {
    EXPECT_TRUE(planted_.contains(entry.path())) << entry.path();
    ++left;
  }
  // 7 folders, 3 empty folders and 5 files make 15 entries at the top level. The loop shows that
  // nothing was added, and the count that nothing was lost.
  EXPECT_EQ(left, std::size(kFolders) + std::size(kEmptyFolders) + std::size(kFiles));
  // Clears away what Plant put into the temporary folder; this has to come after the count.
  for (const auto& entry : fs::directory_iterator(TemporaryFolder().Native())) {
    fs::remove_all(entry.path());
  }
}

}  // namespace
