// What the host's workers must not change: the packages, and what a stopped run leaves.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <regex>
#include <thread>

#include "support/images.h"
#include "support/packages.h"
#include "support/script_test.h"
#include "support/xpath.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPages = 12;
constexpr const char* kPhotos[] = {"photo0.jpg", "photo1.png", "photo2.png"};

class Workers : public ScriptTest {
 protected:
  /// Without the times of the run, and the digests and sizes of what holds them, for a time
  /// compresses to more or fewer bytes; a package within is its items.
  PackageItems Timeless(PackageItems items) const {
    static const std::regex kFleeting(
        R"(\d{4}-\d\d-\d\dT[\d:]{8}Z?|\(D:\d{14}|[\da-f]{32}|(downloadSize</key>\s*<integer>)\d+)");
    for (auto& [path, bytes] : items) {
      if (bytes.starts_with("PK\x03\x04")) {
        std::string inner;
        for (const auto& [innerPath, innerBytes] :
             Timeless(ReadPackage(Write(u"inner.zip", bytes)))) {
          inner += innerPath + "\n" + innerBytes;
        }
        bytes = inner;
      }
      bytes = std::regex_replace(bytes, kFleeting, "$1");
    }
    return items;
  }

  Workers() {
    std::string spreads;
    for (int page = 0; page < kPages; ++page) {
      const std::string photo = kPhotos[page % std::size(kPhotos)];
      spreads += fmt::format(
          R"({}{{"pages": [{{"size": [768, 1024], "items": [
               {{"type": "frame", "bounds": [0, 0, 768, 512],
                 "items": [{{"type": "image", "file": "{}"}}]}},
               {{"type": "frame", "bounds": [40, 540, 300, 200], "fill": "#2a6f9{}"}},
               {{"type": "text", "bounds": [40, 760, 688, 200], "columns": 2, "size": 16,
                 "font": "Liberation Serif", "runs": [{{"text": "{}"}}]}}]}}]}})",
          page == 0 ? "" : ",", photo, page % 10, std::string(300, 'a' + page));
    }
    Write(u"pages.lecd", R"({"version": 1, "spreads": [)" + spreads + "]}");
    // A JPEG, a photograph that the PDF compresses, and a picture that it must not.
    Write(u"photo0.jpg", JpegBytes(Photograph(600, 400, 0)));
    Write(u"photo1.png", PngBytes(Photograph(600, 400, 1)));
    Write(u"photo2.png", PngBytes(Photograph(600, 400, 2).Fill(0, 0, 300, 100, kClear)));
  }

  /// The packages that a script makes with `jobs` workers, by name.
  std::vector<PackageItems> MakeWith(int jobs, const std::vector<std::string>& calls,
                                     const std::vector<WideString>& packages) const {
    std::string script;
    for (const std::string& call : calls) script += (script.empty() ? "" : ",") + call;
    const Outcome outcome = RunScript(script, fmt::format("--jobs {}", jobs));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::vector<PackageItems> made;
    for (const WideString& package : packages) made.push_back(Timeless(ReadPackage(Path(package))));
    return made;
  }

  /// At half the size, a PDF reduces its pictures before it stores them.
  static std::string Article(const std::string& format, const std::string& output,
                             int width = 768) {
    return fmt::format(R"({{"method": "emn2", "params": {{
        "portrait": {{"$document": "pages.lecd"}}, "landscape": null,
        "output": {{"$file": "{}"}},
        "options": {{"assetFormat": "{}", "width": {}, "height": {},
                     "contentStackID": "{}"}}}}}})",
                       output, format, width, width * 4 / 3, output);
  }
};

TEST_F(Workers, OneWorkerAndManyMakeTheSameBytes) {
  const struct {
    const char* name;
    std::vector<std::string> calls;
    std::vector<WideString> packages;
  } kCases[] = {
      {"png", {Article("png", "a.article")}, {u"a.article"}},
      {"jpeg", {Article("jpeg", "a.article")}, {u"a.article"}},
      {"pdf", {Article("pdf", "a.article")}, {u"a.article"}},
      {"pdf with reduced pictures", {Article("pdf", "a.article", 384)}, {u"a.article"}},
      {"html", {Article("loom", "a.vellum")}, {u"a.vellum"}},
      {"publication",
       {Article("png", "one.vellum"), Article("jpeg", "two.vellum"),
        R"({"method": "exportPublication", "params": {"output": {"$file": "edition.vellum"},
            "articles": ["one.vellum", "two.vellum"],
            "metadata": {"magazineTitle": "Tides", "vellumNumber": "7"},
            "properties": {"orientation": {"$enum": "portrait"}}}})"},
       {u"one.vellum", u"two.vellum", u"edition.vellum"}},
  };
  for (const auto& made : kCases) {
    SCOPED_TRACE(made.name);
    const auto alone = MakeWith(1, made.calls, made.packages);
    const auto beside = MakeWith(6, made.calls, made.packages);
    ASSERT_EQ(alone.size(), beside.size());
    for (std::size_t package = 0; package < alone.size(); ++package) {
      ASSERT_EQ(PathsOf(alone[package]), PathsOf(beside[package]));
      for (std::size_t item = 0; item < alone[package].size(); ++item) {
        EXPECT_TRUE(alone[package][item] == beside[package][item])
            << ToUtf8(made.packages[package]) << ": " << alone[package][item].first;
      }
    }
  }
}

TEST_F(Workers, TellTheSameNoticesInTheSameOrder) {
  // A damaged picture on the first page and text that finds no room on every page: the pictures
  // are decoded on workers while the calling thread lays out the text ahead, and what each tells
  // of must still come once, where the page that has it is drawn.
  const std::string photo = Read(Path(u"photo0.jpg"));
  Write(u"photo0.jpg", photo.substr(0, photo.size() / 2));
  std::string pages = Read(Path(u"pages.lecd"));
  for (std::size_t at = 0; (at = pages.find("[40, 760, 688, 200]", at)) != std::string::npos;) {
    pages.replace(at, 19, "[40, 760, 688, 20]");
  }
  Write(u"pages.lecd", pages);
  const auto notices = [&](int jobs) {
    const Outcome outcome = Shell(
        fmt::format("broadsheet export pages.lecd -o a.article --format jpeg --jobs {}", jobs));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.err;
  };
  const std::string alone = notices(1);
  EXPECT_THAT(alone, testing::HasSubstr("photo0.jpg"));
  EXPECT_THAT(alone, testing::HasSubstr("no room"));
  EXPECT_EQ(notices(6), alone);
}

TEST_F(Workers, DrawTextInMoreFontFilesThanCairoKeepsOpenAsOneWorkerDoes) {
  // Sixteen files: while workers draw one page's glyphs, the next page's need others opened.
  const char* kFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono",
                             "DejaVu Sans"};
  std::string spreads;
  for (int page = 0; page < 8; ++page) {
    std::string runs;
    for (int word = 0; word < 160; ++word) {
      const int style = word + page;
      runs +=
          fmt::format(R"({}{{"text": "w{} ", "font": "{}", "size": {}, "bold": {}, "italic": {}}})",
                      word == 0 ? "" : ", ", word, kFamilies[style % 4], 22 + 4 * (word / 16 % 4),
                      style / 4 % 2 == 1, style / 8 % 2 == 1);
    }
    spreads += fmt::format(R"({}{{"pages": [{{"size": [768, 1024], "items": [
        {{"type": "text", "bounds": [20, 20, 728, 980], "runs": [{}]}}]}}]}})",
                           page == 0 ? "" : ",", runs);
  }
  Write(u"fonts.lecd", R"({"version": 1, "spreads": [)" + spreads + "]}");
  const auto pageImages = [&](int jobs) {
    const Outcome outcome = Shell(
        fmt::format("broadsheet export fonts.lecd -o fonts.article --format jpeg --jobs {}", jobs));
    EXPECT_EQ(outcome.status, 0) << jobs << " workers: " << outcome.err;
    PackageItems images = ReadPackage(Path(u"fonts.article"));
    std::erase_if(images, [](const auto& item) { return !item.first.ends_with(".jpg"); });
    return images;
  };
  const PackageItems alone = pageImages(1);
  EXPECT_EQ(alone.size(), 16U);
  EXPECT_EQ(pageImages(6), alone);
}

TEST_F(Workers, TheManifestHoldsTheDigestsOfWhatThePackageHolds) {
  // Pages that workers write, and a movie long enough to be hashed while it is copied.
  Write(u"long.mp4", test::Noise(9 << 20));
  std::string movie = Read(Path(u"pages.lecd"));
  const std::string frame =
      R"({"type": "frame", "bounds": [400, 600, 300, 200], "items": [{"type": "movie", "file": "long.mp4"}]},)";
  movie.insert(movie.find(R"({"type": "frame")"), frame);
  Write(u"movie.lecd", movie);
  // Digests that are taken of each item as the package holds it, by a reader that checks its CRC.
  Write(u"digests.py", R"(
import base64, hashlib, sys, zipfile
package = zipfile.ZipFile(sys.argv[1])
for name in package.namelist():
    print(name, base64.b64encode(hashlib.md5(package.read(name)).digest()).decode()))");

  for (const char* format : {"jpeg", "png"}) {
    for (const int jobs : {1, 6}) {
      SCOPED_TRACE(testing::Message() << format << " with " << jobs << " workers");
      ASSERT_EQ(Shell(fmt::format("broadsheet export movie.lecd -o a.article --format {} --jobs {}",
                                  format, jobs))
                    .status,
                0);
      const Outcome digests = Shell("python3 digests.py a.article");
      ASSERT_EQ(digests.status, 0) << digests.err;
      std::string listed;
      const std::string manifest = ItemOf(ReadPackage(Path(u"a.article")), "manifest.xml");
      const auto paths = XPathAll(manifest, "//resource/@href");
      const auto md5s = XPathAll(manifest, "//resource/@md5");
      ASSERT_EQ(paths.size(), md5s.size());
      for (std::size_t index = 0; index < paths.size(); ++index) {
        listed += paths[index] + " " + md5s[index] + "\n";
      }
      EXPECT_THAT(listed, testing::HasSubstr("long.mp4"));
      // All but "mimetype", and "manifest.xml" itself, which comes last.
      std::string held = digests.out.substr(digests.out.find('\n') + 1);
      held.erase(held.rfind("manifest.xml"));
      EXPECT_EQ(listed, held);
    }
  }
}

TEST_F(Workers, AKillAtAnyMomentLeavesTheEarlierPackageWhole) {
  const std::string exportPages =
      "broadsheet export pages.lecd -o out/pages.article --format png --jobs 6";
  ASSERT_EQ(
      Shell("mkdir out && " + exportPages + " && cp out/pages.article out/first.article").status,
      0);
  const std::string earlier = Read(Path(u"out/pages.article"));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Shell(exportPages).status, 0);
  const auto whole = std::chrono::steady_clock::now() - start;

  std::mt19937 random(7);
  for (int attempt = 0; attempt < 8; ++attempt) {
    Write(Path(u"out/pages.article"), earlier);
    Process run = Start(exportPages);
    std::this_thread::sleep_for(whole * std::uniform_real_distribution(0.0, 1.0)(random));
    run.Signal(SIGKILL);
    const int status = run.Wait();
    SCOPED_TRACE(attempt);
    EXPECT_THAT(status, testing::AnyOf(0, 128 + SIGKILL));
    // A kill after the new package took the earlier one's place leaves the new one.
    const std::string left = Read(Path(u"out/pages.article"));
    if (left != earlier) {
      EXPECT_EQ(Timeless(ReadPackage(Path(u"out/pages.article"))),
                Timeless(ReadPackage(Path(u"out/first.article"))));
    }
  }
  // The next run takes away what the killed ones left, but for an empty run folder of a kill in
  // the instant between making it and its journal, or between the two as the run ends, which the
  // command's notes list among the limits: nothing there proves it a run's.
  ASSERT_EQ(Shell(exportPages).status, 0);
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("first.article", "pages.article"));
  for (const auto& entry : std::filesystem::directory_iterator(TemporaryFolder().Native())) {
    if (entry.path().filename().native().starts_with("broadsheet-run-") &&
        std::filesystem::is_empty(entry.path())) {
      std::filesystem::remove(entry.path());
    }
  }
  EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty());
  EXPECT_EQ(Timeless(ReadPackage(Path(u"out/pages.article"))),
            Timeless(ReadPackage(Path(u"out/first.article"))));
}

TEST_F(Workers, CtrlCWhileWorkersWriteLeavesNothingBehind) {
  Write(Path(u"out/pages.article"), "earlier");
  const Outcome outcome = Shell(R"(
    broadsheet export pages.lecd -o out/pages.article --format png --jobs 6 &
    while kill -0 $! && ! ls "$TMPDIR"/*/*/asset_P2.png >/dev/null 2>&1; do sleep 0.005; done
    kill -INT $!; wait $!)");
  EXPECT_EQ(outcome.status, 130) << outcome.err;
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("pages.article"));
  EXPECT_EQ(Read(Path(u"out/pages.article")), "earlier");
  EXPECT_THAT(FilesBelow(TemporaryFolder()), IsEmpty());
}

}  // namespace
