#include "bench/measure.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFewestRounds = 5;
/// Quick jobs, which a moment of other work upsets most, get more rounds within this time.
constexpr std::chrono::seconds kTimeForRounds{20};
constexpr double kKibi = 1024;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator(file), {}};
}

/// The processor time that the whole machine has spent busy since it started.
double BusySeconds() {
  std::ifstream file("/proc/stat");
  std::string name;
  file >> name;
  // user, nice, system, idle, iowait, irq, softirq, steal, in ticks of 1/100 s.
  double ticks[8] = {};
  for (double& count : ticks) file >> count;
  constexpr double kTicksPerSecond = 100;
  return (ticks[0] + ticks[1] + ticks[2] + ticks[5] + ticks[6] + ticks[7]) / kTicksPerSecond;
}

Cost Median(std::vector<Cost> costs) {
  const auto middle = costs.begin() + costs.size() / 2;
  std::ranges::nth_element(costs, middle, {}, &Cost::seconds);
  return *middle;
}

}  // namespace

Cost Measure(const std::string& job) {
  // A child's peak memory starts at its parent's, so a small program has to stand in between.
  const std::string command =
      fmt::format("env time --format '%M %U %S' --output peak.txt sh -ec '{}' >log.txt 2>&1", job);
  fs::create_directory("out");
  const auto start = Clock::now();
  const double busyBefore = BusySeconds();
  const int status = std::system(command.c_str());
  const double busy = BusySeconds() - busyBefore;
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  if (status != 0) throw std::runtime_error(fmt::format("{}\n{}", job, ReadText("log.txt")));

  const fs::path package = "out/package";
  std::istringstream times(ReadText("peak.txt"));
  double peakKibibytes = 0;
  double user = 0;
  double system = 0;
  times >> peakKibibytes >> user >> system;
  const Cost cost{
      .seconds = elapsed.count(),
      .cpuSeconds = user + system,
      .peakMebibytes = peakKibibytes / kKibi,
      .packageMebibytes = fs::exists(package) ? fs::file_size(package) / kKibi / kKibi : 0,
      .othersCpuSeconds = std::max(0.0, busy - (user + system))};
  fs::remove_all("out");
  return cost;
}

Comparison Compare(const std::string& subject, const std::string& baseline) {
  const auto deadline = Clock::now() + kTimeForRounds;
  std::vector<Cost> subjects;
  std::vector<Cost> baselines;
  double othersCpuSeconds = 0;
  double seconds = 0;
  for (int round = 0; round < kFewestRounds || Clock::now() < deadline; ++round) {
    for (const std::string* job : {&subject, &baseline}) {
      const Cost cost = Measure(*job);
      othersCpuSeconds += cost.othersCpuSeconds;
      seconds += cost.seconds;
      (job == &subject ? subjects : baselines).push_back(cost);
    }
  }
  return {Median(subjects), Median(baselines), othersCpuSeconds / seconds};
}

}  // namespace bench
