// Measures the `broadsheet` command against the floor (the same pages made with the same libraries
// in the plainest fast way), against what someone would script without it, and against itself on
// larger documents.

#include <fmt/core.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "bench/documents.h"
#include "bench/figure.h"
#include "bench/measure.h"
#include "bench/photograph.h"
#include "host/scope.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kFewPages = 24;
constexpr int kManyPages = 10 * kFewPages;

/// The highest ratios that will do: of the floor's time, of the peers' time, of 24 pages' time.
constexpr double kFloorTimeLimit = 1.1;
constexpr double kPdfFloorTimeLimit = 1.3;
constexpr double kJpegPeerTimeLimit = 0.4;
constexpr double kPngPeerTimeLimit = 0.6;
constexpr double kLeastCoreShare = 2.0 / 3;
constexpr double kPackageSizeLimit = 1.25;
constexpr double kVideoTimeLimit = 1.1;
constexpr double kVideoMebibytes = 100;
constexpr double kTimeGrowthLimit = 12;
constexpr double kPhotographTimeGrowthLimit = 10;
constexpr double kMemoryGrowthLimit = 1.3;

// The peers make the images that an article has: 144 ppi gives pages of 1536 x 2048, and 36 ppi
// thumbnails of 384 x 512. 80 is the quality that the host calls "high". They draw one page a
// process, as many processes at a time as there are cores, as one would script them to, and store
// the pictures in the ZIP file as they are, as an article does.
constexpr const char* kJpegPeer = R"sh(
    seq 24 | xargs -P "$(nproc)" -I @ sh -c "
      pdftoppm -jpeg -jpegopt quality=80 -r 144 -f @ -l @ pages.pdf out/page@
      pdftoppm -jpeg -jpegopt quality=80 -r 36 -f @ -l @ pages.pdf out/thumbnail@"
    zip -q -0 - out/*.jpg >out/package)sh";
constexpr const char* kPngPeer = R"sh(
    seq 24 | xargs -P "$(nproc)" -I @ sh -c "
      mutool draw -q -r 144 -o out/page@.png pages.pdf @
      mutool draw -q -r 36 -o out/thumbnail@.png pages.pdf @"
    zip -q -0 - out/*.png >out/package)sh";
constexpr const char* kVideoPeer = "cp video.mp4 out; md5sum video.mp4";
// The export has the package on the disk before it takes the place of the earlier one, so that a
// crash leaves one of them whole; a script that is as careful syncs its copy before moving it.
constexpr const char* kSyncedVideoPeer =
    "cp video.mp4 out/draft; sync out/draft; mv out/draft out/video.mp4; md5sum video.mp4";

constexpr const char* kJpegPages = "--format jpeg --quality high --size 1536x2048";
constexpr const char* kPngPages = "--format png --size 1536x2048";
constexpr const char* kPdfPages = "--format pdf --quality high --size 1536x2048";

std::string Export(std::string_view document, std::string_view flags) {
  return fmt::format(R"("$BROADSHEET" export {} -o out/package --app-folder . {})", document,
                     flags);
}

std::string Floor(std::string_view format) {
  return fmt::format(R"("$FLOOR" {} {} out/package)", format, kFewPages);
}

void PrintTime(std::string_view name, const Comparison& costs, double limit) {
  Print({name, "s", costs.subject.seconds, costs.baseline.seconds, limit, costs.load});
}

void PrintSize(std::string_view name, const Comparison& costs) {
  Print({name, "MiB", costs.subject.packageMebibytes, costs.baseline.packageMebibytes,
         kPackageSizeLimit, costs.load});
}

/// As the cores that the process may use over those that a run kept busy, so that the limit is
/// an upper one too.
void PrintCores(std::string_view name, const Comparison& costs) {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  const double cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
  const Cost& cost = costs.subject;
  Print({name, "cores", cores, cost.cpuSeconds / cost.seconds, 1 / kLeastCoreShare, costs.load});
}

/// One format of page images, against the floor and against a peer.
struct PageFormat {
  const char* name;
  const char* floor;
  const char* flags;
  const char* peerName;
  const char* peer;
  double peerLimit;
};

void MeasurePageFormat(const PageFormat& format) {
  const auto figure = [&](std::string_view what) {
    return fmt::format("24 {} pages: {}", format.name, what);
  };
  const Comparison floor = Compare(Export("few.lecd", format.flags), Floor(format.floor));
  PrintTime(figure("time / the floor"), floor, kFloorTimeLimit);
  PrintCores(figure("usable cores / cores we used"), floor);
  PrintTime(figure(fmt::format("time / {} a page a core", format.peerName)),
            Compare(Export("few.lecd", format.flags), format.peer), format.peerLimit);
  PrintSize(figure("size / the floor's"), floor);
}

void MeasurePageImages() {
  WritePhotographDocument("few.lecd", kFewPages);
  // At this size the frame, as wide as the page, needs every pixel of a photograph, so they pass
  // into the PDF as they are and both sides decode the same files. Pages are three by four.
  const std::string wholePhotographs =
      fmt::format("--format pdf --size {}x{}", kPhotographWidth, kPhotographWidth * 4 / 3);
  Measure(Export("few.lecd", wholePhotographs) +
          "; unzip -p out/package StackResources/asset_P.pdf >pages.pdf");

  MeasurePageFormat({"JPEG", "jpeg", kJpegPages, "pdftoppm", kJpegPeer, kJpegPeerTimeLimit});
  MeasurePageFormat({"PNG", "png", kPngPages, "mutool draw", kPngPeer, kPngPeerTimeLimit});

  const Comparison pdf = Compare(Export("few.lecd", kPdfPages), Floor("pdf"));
  PrintTime("24 PDF pages: time / the floor", pdf, kPdfFloorTimeLimit);
  PrintSize("24 PDF pages: size / the floor's", pdf);

  WritePhotographDocument("many.lecd", kManyPages);
  const Comparison many = Compare(Export("many.lecd", kJpegPages), Export("few.lecd", kJpegPages));
  PrintTime("Photographs: time of 240 pages / 24", many, kPhotographTimeGrowthLimit);
  Print({"Photographs: memory of 240 pages / 24", "MiB", many.subject.peakMebibytes,
         many.baseline.peakMebibytes, kMemoryGrowthLimit, many.load});
}

void MeasureOverlays() {
  WriteOverlayDocument("few.lecd", kFewPages);
  WriteOverlayDocument("many.lecd", kManyPages);
  PrintTime("20 overlays a page: time of 240 pages / 24",
            Compare(Export("many.lecd", "--format png"), Export("few.lecd", "--format png")),
            kTimeGrowthLimit);
}

void MeasureVideo() {
  WriteVideoDocument("video.lecd", "video.mp4");
  // Otherwise the first runs would share the disk with the writing of their input.
  sync();
  const Comparison video = Compare(Export("video.lecd", "--format png"), kVideoPeer);
  PrintTime("1 GiB video: time / cp and md5sum", video, kVideoTimeLimit);
  PrintTime("1 GiB video: time / cp, sync and md5sum",
            Compare(Export("video.lecd", "--format png"), kSyncedVideoPeer), kVideoTimeLimit);
  Print({"1 GiB video: memory / 100 MiB", "MiB", video.subject.peakMebibytes, kVideoMebibytes, 1,
         video.load});
}

/// Works in a new folder within `parent`, and removes it afterwards.
void Run(const fs::path& broadsheet, const fs::path& floor, const fs::path& parent) {
  const fs::path folder = parent / "bench-files";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const ScopeExit cleanUp([&] {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  });
  fs::current_path(folder);
  setenv("BROADSHEET", broadsheet.c_str(), 1);
  setenv("FLOOR", floor.c_str(), 1);
  // Both sides write to one disk, and the user's settings play no part.
  setenv("TMPDIR", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);

  PrintHeading();
  MeasurePageImages();
  MeasureOverlays();
  MeasureVideo();
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) try {
  if (argc != 3) throw std::invalid_argument("usage: benchmark BROADSHEET FOLDER");
  const std::filesystem::path program = std::filesystem::absolute(argv[0]);
  bench::Run(std::filesystem::absolute(argv[1]), program.parent_path() / "floor",
             std::filesystem::absolute(argv[2]));
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "error: {}\n", error.what());
  return EXIT_FAILURE;
}
