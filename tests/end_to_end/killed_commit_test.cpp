#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>

#include "support/host_test.h"
#include "support/images.h"
#include "support/overlay_labels.h"

// A run killed while it puts its outputs in place, at each call that moves or names a file, leaves
// a set that belongs together: what the next run finds, and what the same command then makes.

namespace {

using namespace test;
using testing::IsEmpty;

constexpr const char* kMovingCalls[] = {"rename", "renameat", "renameat2", "link", "linkat"};

bool HasProgram(const char* name) {
  return std::system(fmt::format("command -v {} >/dev/null 2>&1", name).c_str()) == 0;
}

class KilledWhilePlacing : public HostTest {
 protected:
  /// Runs `command` killed at its n-th `call`, for each n until it finishes. After each run, a
  /// run that does nothing but sweep the temporary folder comes first, `swept` looks, and then the
  /// command runs again whole and `again` looks.
  void KillAtEveryCall(const std::string& command, const std::function<void()>& before,
                       const std::function<void(const std::string&)>& swept,
                       const std::function<void(const std::string&)>& again) {
    Write(u"none.json", "[]");
    int kills = 0;
    for (const char* call : kMovingCalls) {
      for (int nth = 1;; ++nth) {
        before();
        // The leak checker stops the threads of a process that ends through the tracing that
        // strace holds already, and under it never gets through.
        const Outcome killed = Shell(fmt::format(
            "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 "
            "strace -f -qq -o /dev/null -e trace={0} -e inject={0}:signal=KILL:when={1} "
            "broadsheet {2}",
            call, nth, command));
        const std::string moment = fmt::format("killed at {} {}", call, nth);
        ASSERT_EQ(Shell("broadsheet script none.json").status, 0) << moment;
        EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty()) << moment;
        swept(moment);
        const Outcome rerun = Shell("broadsheet " + command);
        ASSERT_EQ(rerun.status, 0) << moment << ": " << rerun.err;
        EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty()) << moment;
        again(moment);
        if (killed.status == 0) break;
        ++kills;
      }
    }
    EXPECT_GT(kills, 0);
  }
};

/// For each part that the list names: whether its MD5 and size are those of the package there.
constexpr const char* kCheckParts = R"(python3 -c '
import hashlib, plistlib, zipfile
for part in plistlib.load(open("parts.plist", "rb"))[0]["parts"]:
    package = zipfile.ZipFile(part["file"])
    digest = hashlib.md5()
    for item in package.infolist():
        if not item.filename.endswith("/") and item.filename.split("/")[0] != "META-INF":
            digest.update(package.read(item))
    size = sum(item.compress_size for item in package.infolist())
    print(part["file"], part["md5"] == digest.hexdigest(), part["downloadSize"] == size)')";

TEST_F(KilledWhilePlacing, LeavesThePackagesAndTheirPartsListAllNewOrAllEarlier) {
  if (!HasProgram("strace") || !HasProgram("python3")) GTEST_SKIP() << "needs strace and python3";
  // Each run has other pictures than the one before, and so other packages.
  int version = 0;
  const auto writeDocument = [&] {
    ++version;
    const std::string states = fmt::format(
        R"([{{"items": [{{"type": "frame", "fill": "#ff00{:02x}"}}]}},
            {{"items": [{{"type": "frame", "fill": "#0000{:02x}"}}]}}])",
        version % 256, version % 256);
    Write(u"a.lecd",
          R"({"version": 1, "spreads": [{"pages": [{"size": [768, 1024], "items": [
              {"type": "frame", "bounds": [0, 0, 300, 300], "fill": "#)" +
              fmt::format("{:06x}", version * 7919 % 0xffffff) + R"("},
              {"type": "multiState", "name": "Show", "bounds": [0, 400, 80, 80], )" +
              OverlayLabels({{"AutoStart", "true"}}) + R"(, "states": )" + states + "}]}]}]}");
  };
  Write(u"calls.json", R"([{"method": "exportDocument", "params": {
      "document": {"$document": "a.lecd"}, "output": {"$file": "out/a.article"},
      "options": {"overlayResourceFile": {"$file": "out/overlays.article"},
                  "outputPlistFile": {"$file": "out/parts.plist"}}}}])");
  writeDocument();
  ASSERT_EQ(Shell("broadsheet script calls.json").status, 0);
  const auto consistent = [&](const std::string& moment) {
    EXPECT_EQ(Shell(std::string("cd out && ") + kCheckParts).out,
              "a.article True True\noverlays.article True True\n")
        << moment;
    EXPECT_THAT(FilesBelow(Path(u"out")),
                testing::ElementsAre("a.article", "overlays.article", "parts.plist"))
        << moment;
  };
  KillAtEveryCall("script calls.json", writeDocument, consistent, consistent);
}

TEST_F(KilledWhilePlacing, LeavesACollectWhoseDocumentNamesEveryCopyAndOnlyThose) {
  if (!HasProgram("strace")) GTEST_SKIP() << "strace is not installed";
  Write(u"doc/pics/0.png", PngBytes(Photograph(64, 64, 1)));
  for (const WideView frame : {u"1", u"2"}) {
    Write(Path(u"doc/spin") / (WideString(frame) + u".png"), PngBytes({8, 8, kRed}));
  }
  Write(u"doc/a.lecd",
        R"({"version": 1, "spreads": [{"pages": [{"size": [768, 1024], "items": [
            {"type": "image", "bounds": [0, 0, 40, 40], "file": "pics/0.png"},
            {"type": "frame", "bounds": [100, 0, 90, 90], )" +
            OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) + "}]}]}]}");
  const std::vector<std::string> copies = {"Links/pics/0.png",
                                           "Overlay Assets/Image Sequence/spin/1.png",
                                           "Overlay Assets/Image Sequence/spin/2.png"};
  std::vector<std::string> all = copies;
  all.push_back("a.lecd");
  // Each kill comes to a folder with nothing but an earlier document, which the copy replaces.
  const auto fresh = [&] {
    ASSERT_EQ(Shell("rm -rf handover").status, 0);
    Write(u"handover/a.lecd", "the earlier document");
  };
  const auto named = [&](const std::string& moment, bool mustBeNew) {
    const std::string document = Read(Path(u"handover/a.lecd"));
    const bool isNew = document != "the earlier document";
    EXPECT_TRUE(isNew || !mustBeNew) << moment;
    for (const std::string& file : FilesBelow(Path(u"handover"))) {
      EXPECT_TRUE(file == "a.lecd" || (isNew && std::ranges::count(copies, file) > 0))
          << file << " lies unnamed, " << moment;
    }
    if (!isNew) return;
    EXPECT_THAT(document, testing::HasSubstr("Links/pics/0.png")) << moment;
    EXPECT_THAT(document, testing::HasSubstr("Image Sequence/spin")) << moment;
    EXPECT_EQ(FilesBelow(Path(u"handover")), all) << moment;
  };
  KillAtEveryCall(
      "collect doc/a.lecd -o handover --yes", fresh,
      [&](const std::string& moment) { named(moment, false); },
      [&](const std::string& moment) { named(moment, true); });
}

}  // namespace
